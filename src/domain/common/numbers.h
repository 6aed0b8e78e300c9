#pragma once

#include <cmath>

namespace orvella {

// True when `value` is within `tolerance` of `target`; NaN is never near anything.
inline bool isNear(double value, double target, double tolerance = 0.001) {
    return std::abs(value - target) <= tolerance;
}

}  // namespace orvella
