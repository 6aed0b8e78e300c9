#pragma once

// What the editor gives its preview canvas to draw.

#include <cstdint>
#include <optional>
#include <string>

#include "domain/editing/timeline_clip_list.h"

namespace orvella {

struct EditorPreviewCanvasInputs {
    TimelineClipList clips;
    std::optional<std::string> selectedClipId;
    double playheadSeconds = 0;
    // The editor's refresh counter: any change asks the previews for a fresh
    // picture.
    std::int64_t previewRevision = 0;
    int canvasWidth = 1080;  // the output canvas, pixels
    int canvasHeight = 1920;
    bool blurredBackgroundEnabled = true;
    bool isPlaying = false;
    // The Edit workspace's canvas: the selected clip can be dragged. The
    // Preview workspace's only selects.
    bool interactive = true;
};

}  // namespace orvella
