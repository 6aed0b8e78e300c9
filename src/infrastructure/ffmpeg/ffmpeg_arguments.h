#pragma once

#include <string>
#include <vector>

namespace orvella {

// An ffmpeg argument list, without the program: UTF-8 texts, one per argument.
using FfmpegArguments = std::vector<std::string>;

}  // namespace orvella
