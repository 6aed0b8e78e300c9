#pragma once

// What the editor's canvas gives one live frame preview, and what a change of
// it asks the preview to do.
//
// Small playhead advances during playback never restart the stream: only a
// jump of more than half a second does. A clip that was preloading and starts
// playing with the same source just shows its preloaded frames.

#include <cstdint>

#include "domain/editing/timeline_clip.h"

namespace orvella {

enum class LivePreviewUpdate {
    none,
    startPreloaded,  // show the preloaded stream without restarting ffmpeg
    syncNow,         // bring the picture in line with the inputs at once
    syncDebounced,   // the same, 60 ms after the last of a burst of changes
};

struct LivePreviewInputs {
    static constexpr double kJumpSeconds = 0.5;

    TimelineClip clip;
    double timelineSeconds = 0;
    std::int64_t previewRevision = 0;
    bool isPlaying = false;  // the editor plays and the playhead has reached the clip
    bool preload = false;    // the editor plays and the playhead has not reached the clip yet

    // What going from `before` to `after` asks of the preview.
    static LivePreviewUpdate updateFor(const LivePreviewInputs& before,
                                       const LivePreviewInputs& after);

    // Speed, direction, trim or file differ: the source to decode changed.
    static bool sourceDiffers(const TimelineClip& a, const TimelineClip& b);
};

}  // namespace orvella
