/*
 * Maps each canvas preset to its label and pixel size, and a pixel size back to a preset by
 * searching the same details, so the two directions cannot disagree.
 */
#include "domain/editing/manual_canvas_preset.h"

namespace orvella {

ManualCanvasPresetDetails ManualCanvasPresetDetails::of(ManualCanvasPreset preset) {
    switch (preset) {
        case ManualCanvasPreset::square:
            return {"Square", 1080, 1080};
        case ManualCanvasPreset::landscape:
            return {"Wide", 1920, 1080};
        // Leaves the switch so that the final return also covers a value outside the enum.
        case ManualCanvasPreset::vertical:
            break;
    }
    return {"Short", 1080, 1920};
}

ManualCanvasPreset canvasPresetFor(int width, int height) {
    for (const ManualCanvasPreset preset : kManualCanvasPresets) {
        const auto details = ManualCanvasPresetDetails::of(preset);
        if (details.width == width && details.height == height) {
            return preset;
        }
    }
    return ManualCanvasPreset::vertical;
}

}  // namespace orvella
