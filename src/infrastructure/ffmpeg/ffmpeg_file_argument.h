#pragma once

// How a file path is written on an ffmpeg/ffprobe command line so that it is
// always read as that file.
//
// ffmpeg reads an argument that begins with "-" as an option (the output path
// is not preceded by one), and a name whose first part looks like a URL scheme
// followed by ":" ("clip:1.mp4") as a protocol it does not know. A relative
// path of either kind gets "./" in front; every other path is written as is.

#include <string>
#include <string_view>

namespace orvella {

std::string ffmpegFileArgument(std::string_view path);

}  // namespace orvella
