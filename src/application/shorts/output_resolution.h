#pragma once

// The Auto Render canvas choice and what choosing one writes into the preset.
//
//   vertical   1080 x 1920
//   square     1080 x 1080
//   landscape  1920 x 1080
//
// A canvas brings its default foreground band height (defaultForegroundHeight)
// and centres the band.

#include <array>
#include <string_view>

#include "domain/common/enum_names.h"
#include "domain/rendering/render_preset.h"

namespace orvella {

enum class OutputResolution { vertical, square, landscape };

template <>
struct EnumNames<OutputResolution> {
    static constexpr std::array<std::string_view, 3> values{"vertical", "square", "landscape"};
};

struct CanvasSize {
    int width = 0;
    int height = 0;
};

CanvasSize canvasSizeOf(OutputResolution resolution);

// The full height on a canvas lower than it is wide; otherwise a 16:9 band of
// the full width (width x 9 / 16, halves away from zero). Always 1...height.
int defaultForegroundHeight(int width, int height);

// The preset with the canvas's size, its default band height and the band centred.
RenderPreset withResolution(const RenderPreset& preset, OutputResolution resolution);

// The first canvas whose size equals the composition's; vertical when none does.
OutputResolution resolutionFor(const ShortsCompositionSpec& composition);

}  // namespace orvella
