#pragma once

// The m:ss text form of the Auto Render trim fields.
//
//   parseTrimTimecode   "90" and "1:30" are 90 s, "1:30.5" is 90.5 s, "0:7" is
//                       7 s; negative, non-finite or malformed text, seconds of
//                       60 or more, and empty text give nothing.
//   formatTrimTimecode  rounds to whole milliseconds and writes minutes without
//                       hours ("62:05"), two-digit seconds and, when there are
//                       milliseconds, up to three digits of them ("1:05.5").

#include <optional>
#include <string>
#include <string_view>

namespace orvella {

std::optional<double> parseTrimTimecode(std::string_view text);
std::string formatTrimTimecode(double seconds);

}  // namespace orvella
