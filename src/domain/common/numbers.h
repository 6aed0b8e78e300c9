#pragma once

#include <algorithm>
#include <cmath>

namespace orvella {

// True when `value` is within `tolerance` of `target`; NaN is never near anything.
inline bool isNear(double value, double target, double tolerance = 0.001) {
    return std::abs(value - target) <= tolerance;
}

// max(low, min(value, high)): unlike std::clamp it accepts an empty range
// (low > high gives low), which the editor's ranges meet on very short clips,
// and NaN gives low.
inline double clampBetween(double value, double low, double high) {
    return std::max(low, std::min(value, high));
}

}  // namespace orvella
