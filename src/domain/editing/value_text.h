#pragma once

// How the editor writes the values its controls show: times, signed offsets,
// percentages, pixels and speeds.

#include <string>

namespace orvella {

enum class ValueFormat {
    time,         // 5.3s, 1:05.3
    signedValue,  // +0.25, -0.40 (a plus sign also for 0)
    percent,      // 40%
    twoDecimals,  // 1.02
    pixels,       // 64 px
    speed,        // 1.25x
};

class ValueText {
public:
    static std::string of(ValueFormat format, double value);

    // Below a minute: the seconds with one decimal and "s" (5.3s). From a
    // minute on: whole minutes (rounded toward zero), ":" and the rest of the
    // seconds with one decimal, padded with "0" to four characters (1:05.3).
    // A value just under a minute that rounds up shows as 60.0s.
    static std::string time(double seconds);
};

}  // namespace orvella
