/*
 * Turns a canvas choice into preset values and recognises the choice again from a composition's
 * size. Both directions use canvasSizeOf(), so the sizes stand in one place.
 */
#include "application/shorts/output_resolution.h"

#include <algorithm>
#include <cmath>

namespace orvella {

CanvasSize canvasSizeOf(OutputResolution resolution) {
    switch (resolution) {
        case OutputResolution::vertical:
            return {1080, 1920};
        case OutputResolution::square:
            return {1080, 1080};
        case OutputResolution::landscape:
            return {1920, 1080};
    }
    return {1080, 1920};
}

// On 1080 x 1920 the band is 1080 x 9 / 16 = 607.5, rounded to 608. The square canvas is not lower
// than it is wide, so it gets 608 too, while 1920 x 1080 keeps its full 1080.
int defaultForegroundHeight(int width, int height) {
    if (height < width) {
        return std::max(height, 1);
    }
    const auto band = static_cast<int>(std::lround(width * 9.0 / 16.0));
    // std::clamp needs its lower bound not to exceed the upper one, which max() ensures even for a
    // height of zero.
    return std::clamp(band, 1, std::max(height, 1));
}

RenderPreset withResolution(const RenderPreset& preset, OutputResolution resolution) {
    const CanvasSize size = canvasSizeOf(resolution);
    return preset.copyWith(
        {.composition = preset.composition.copyWith({
             .width = size.width,
             .height = size.height,
             .foregroundHeight = defaultForegroundHeight(size.width, size.height),
             .verticalOffset = 0.5,
         })});
}

// Only the size is compared, so a changed band height or offset does not affect the answer.
OutputResolution resolutionFor(const ShortsCompositionSpec& composition) {
    for (const auto resolution :
         {OutputResolution::vertical, OutputResolution::square, OutputResolution::landscape}) {
        const CanvasSize size = canvasSizeOf(resolution);
        if (size.width == composition.width && size.height == composition.height) {
            return resolution;
        }
    }
    return OutputResolution::vertical;
}

}  // namespace orvella
