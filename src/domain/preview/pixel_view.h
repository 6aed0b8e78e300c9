#pragma once

// A rectangle of 32-bit pixels 0xAARRGGBB in memory, as the preview's pixel
// filters take it: `stride` pixels from the start of one row to the next.

#include <cstdint>

namespace orvella {

struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

}  // namespace orvella
