#pragma once

// Applies a preview colour matrix (a clip's grade and look) to pixels, fast
// enough for every frame of playback: each matrix factor becomes a table of
// its products with the 256 channel values, so a pixel costs nine look-ups
// and additions. Red, green and blue change and are clamped to 0..255; alpha
// stays. The pixels are taken as opaque colours (what decoded video gives).

#include <array>
#include <cstdint>

#include "domain/editing/preview_color_matrix.h"
#include "domain/preview/pixel_view.h"

namespace orvella {

class ColorMatrixFilter {
public:
    explicit ColorMatrixFilter(const ColorMatrix& matrix);

    // The matrix changes nothing (the neutral grade): no need to apply it.
    bool isIdentity() const { return identity_; }
    void apply(const PixelView& view) const;

private:
    static constexpr int kShift = 12;  // fixed point: values × 4096

    std::array<std::array<std::array<std::int32_t, 256>, 3>, 3> products_{};  // [out][in][value]
    std::array<std::int32_t, 3> offsets_{};
    bool identity_ = false;
};

}  // namespace orvella
