#pragma once

// The page transition of every pushed or replaced screen. Given the entering
// screen's route animation (0 → 1 while it enters, 1 → 0 while it is popped)
// and a screen's secondary animation (0 → 1 while another screen covers it):
//   - the entering screen's opacity is the route value through the interval
//     0.15–1.0 with an ease-out cubic curve (invisible for the first 15 %);
//   - it rises from 3.5 % of its height below its place, ease-out cubic;
//   - a covered screen dims from 1.0 to 0.92 with an ease-in curve.
// With reduced motion there is no transition at all. The length is the
// route's default, 300 ms.

#include <chrono>

namespace orvella {

struct BrandPageTransitionsBuilder {
    static constexpr std::chrono::milliseconds kDuration{300};
    static constexpr double kOpacityStart = 0.15;
    static constexpr double kRise = 0.035;
    static constexpr double kCoveredOpacity = 0.92;

    static double enteringOpacity(double route);
    // Downward shift, in pixels, of a screen `height` high.
    static double enteringOffset(double route, double height);
    static double coveredOpacity(double secondary);
};

}  // namespace orvella
