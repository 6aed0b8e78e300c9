#pragma once

// Gaussian blurs of premultiplied 32-bit pixels for the preview canvas,
// approximated by three box blurs in each direction (within a few per cent of
// the true curve from a standard deviation of about 3 on, coarser below, where
// whole odd boxes cannot come closer; linear in the picture size whatever the
// radius). Edges
// repeat their last pixel. A standard deviation below a third of a pixel
// changes nothing.

#include <array>

#include "domain/preview/pixel_view.h"

namespace orvella {

class PixelBlur {
public:
    static void gaussian(const PixelView& view, double sigmaX, double sigmaY);

    // The widths of the three boxes whose succession approximates a Gaussian
    // of `sigma`: odd, the first ones one size smaller than the others.
    static std::array<int, 3> boxWidths(double sigma);

private:
    static void horizontalBox(const PixelView& view, int radius);
    static void verticalBox(const PixelView& view, int radius);
};

}  // namespace orvella
