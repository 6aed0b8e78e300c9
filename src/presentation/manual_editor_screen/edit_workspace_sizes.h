#pragma once

// The Edit workspace's three adjustable sizes. The stored values follow the
// handles without limits; what is shown is clamped to the room there is, so
// a handle dragged past a limit keeps counting and the pane moves again only
// once the pointer has come back past that limit.

namespace orvella {

struct EditWorkspaceSizes {
    static constexpr double kCanvasMinWidth = 420;
    static constexpr double kHandles = 20;

    double mediaBinWidth = 270;
    double inspectorWidth = 320;
    double timelineHeight = 250;

    // `rowWidth`: the width of the whole workspace row.
    double shownMediaBinWidth(double rowWidth) const;
    double shownInspectorWidth(double rowWidth) const;
    // `columnHeight`: the height of the middle column.
    double shownTimelineHeight(double columnHeight) const;
};

}  // namespace orvella
