/*
 * Fits the stored pane sizes to the available room, without changing them.
 */
#include "presentation/manual_editor_screen/edit_workspace_sizes.h"

#include <algorithm>

namespace orvella {

// With a row of 1000 the limit is 1000 - 240 - 420 - 20 = 320, so a stored 400 shows as 320. The
// inner max() keeps the upper bound from falling below kMin, which std::clamp requires.
double EditWorkspaceSizes::shownMediaBinWidth(double rowWidth) const {
    constexpr double kMin = 180;
    // Room for the inspector at its minimum and the canvas.
    return std::clamp(mediaBinWidth, kMin,
                      std::max(kMin, rowWidth - 240 - kCanvasMinWidth - kHandles));
}

// Uses the bin's shown width, not the stored one: in a row of 1000 with the bin at 270, the
// inspector gets at most 290.
double EditWorkspaceSizes::shownInspectorWidth(double rowWidth) const {
    constexpr double kMin = 240;
    return std::clamp(
        inspectorWidth, kMin,
        std::max(kMin, rowWidth - shownMediaBinWidth(rowWidth) - kCanvasMinWidth - kHandles));
}

double EditWorkspaceSizes::shownTimelineHeight(double columnHeight) const {
    constexpr double kMin = 150;
    return std::clamp(timelineHeight, kMin, std::max(kMin, columnHeight - 250));
}

}  // namespace orvella
