#pragma once

// The output canvases the Custom Timeline editor offers, in toolbar order.

#include <array>
#include <string_view>

namespace orvella {

enum class ManualCanvasPreset { vertical, square, landscape };

struct ManualCanvasPresetDetails {
    std::string_view label;  // the toolbar's text
    int width;               // output pixels
    int height;

    static ManualCanvasPresetDetails of(ManualCanvasPreset preset);
};

inline constexpr std::array<ManualCanvasPreset, 3> kManualCanvasPresets{
    ManualCanvasPreset::vertical, ManualCanvasPreset::square, ManualCanvasPreset::landscape};

// The first preset of exactly that size; vertical when none is.
ManualCanvasPreset canvasPresetFor(int width, int height);

}  // namespace orvella
