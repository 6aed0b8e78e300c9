/*
 * Turns a colour matrix into fixed-point tables once, then filters pixels in place using integer
 * arithmetic alone. The constructor fills the tables and offsets and notes whether the matrix is
 * neutral; apply() does not check that note, so skipping a neutral matrix is up to the caller.
 */
#include "domain/preview/color_matrix_filter.h"

#include <algorithm>
#include <cmath>

namespace orvella {

ColorMatrixFilter::ColorMatrixFilter(const ColorMatrix& m) {
    const double one = 1 << kShift;
    identity_ = true;
    for (std::size_t out = 0; out < 3; ++out) {
        for (std::size_t in = 0; in < 3; ++in) {
            const double factor = m[out][in];
            // All nine factors and three offsets must match within 1e-9, so one differing entry
            // clears the flag for good.
            identity_ = identity_ && std::abs(factor - (in == out ? 1 : 0)) < 1e-9;
            for (std::size_t v = 0; v < 256; ++v) {
                products_[out][in][v] =
                    static_cast<std::int32_t>(std::lround(factor * static_cast<double>(v) * one));
            }
        }
        // Column 4 is a constant added in channel units (0 to 255); column 3 is not read.
        identity_ = identity_ && std::abs(m[out][4]) < 1e-9;
        // Half a unit added here rounds every result to the nearest value.
        offsets_[out] = static_cast<std::int32_t>(std::lround((m[out][4] + 0.5) * one));
    }
}

void ColorMatrixFilter::apply(const PixelView& view) const {
    if (view.empty()) {
        return;
    }
    const auto channel = [](std::int32_t sum) {
        // The shift rounds down and keeps the sign, so a negative sum clamps to 0 instead of
        // wrapping to a bright value.
        return static_cast<std::uint32_t>(std::clamp(sum >> kShift, 0, 255));
    };
    const auto& pr = products_[0];
    const auto& pg = products_[1];
    const auto& pb = products_[2];
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* pixel = view.row(y);
        for (int x = 0; x < view.width; ++x, ++pixel) {
            // The three results all come from this saved pixel, so a new red cannot leak into
            // green or blue.
            const std::uint32_t p = *pixel;
            const std::size_t r = (p >> 16) & 0xFF;
            const std::size_t g = (p >> 8) & 0xFF;
            const std::size_t b = p & 0xFF;
            const std::uint32_t red = channel(pr[0][r] + pr[1][g] + pr[2][b] + offsets_[0]);
            const std::uint32_t green = channel(pg[0][r] + pg[1][g] + pg[2][b] + offsets_[1]);
            const std::uint32_t blue = channel(pb[0][r] + pb[1][g] + pb[2][b] + offsets_[2]);
            *pixel = (p & 0xFF000000u) | (red << 16) | (green << 8) | blue;
        }
    }
}

}  // namespace orvella
