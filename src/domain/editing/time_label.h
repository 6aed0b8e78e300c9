#pragma once

#include <string>

namespace orvella {

// A time on the timeline as the editor shows it: seconds with one decimal
// under a minute ("5.3s"), else minutes and seconds padded to four characters
// ("1:05.3"). The minutes are the whole minutes of the value itself, so 59.97
// reads "60.0s" and 61 reads "1:01.0".
std::string timeLabel(double seconds);

}  // namespace orvella
