/*
 * Turns a route value from 0 to 1 into opacities and a pixel offset. The functions keep no state
 * between frames, so a falling route replays the entrance backwards.
 */
#include "app/brand_page_transitions.h"

#include <algorithm>

#include <QEasingCurve>
#include <QPointF>

namespace orvella {
namespace {

double easeOutCubic(double t) {
    static const QEasingCurve curve(QEasingCurve::OutCubic);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

// The standard ease-in: the cubic Bézier through (0.42, 0) and (1, 1).
double easeIn(double t) {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

}  // namespace

// At route 0.575, t is 0.425 / 0.85 = 0.5, and the curve gives 0.875.
double BrandPageTransitionsBuilder::enteringOpacity(double route) {
    const double t = (route - kOpacityStart) / (1.0 - kOpacityStart);
    return route <= kOpacityStart ? 0.0 : easeOutCubic(t);
}

// For a height of 800 the shift starts at 28 pixels and is 3.5 at route 0.5.
double BrandPageTransitionsBuilder::enteringOffset(double route, double height) {
    return (1.0 - easeOutCubic(route)) * kRise * height;
}

double BrandPageTransitionsBuilder::coveredOpacity(double secondary) {
    return 1.0 - (1.0 - kCoveredOpacity) * easeIn(secondary);
}

}  // namespace orvella
