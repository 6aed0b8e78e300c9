#pragma once

// What the editor's preview canvas draws at the playhead, bottom to top.
//
// A video clip is visible while it is active, and after its end while the
// clip that follows it (starting within 0.08 s of that end) has a transition
// that keeps the outgoing picture (dissolve, slides, wipes, whip pan) and that
// transition is still running. Disabled clips are never visible.
//
// Layers are ordered by track, then by start (later entries on top); the
// transition in progress is brought to the front so the incoming picture
// covers the outgoing one. While playing, clips starting within the next two
// seconds get a layer too, so their previews can load before they are
// reached; such a layer stays transparent until its start.

#include <vector>

#include "domain/editing/timeline_clip_list.h"

namespace orvella {

struct CanvasDrawingList {
    static constexpr double kPreloadSeconds = 2;
    static constexpr double kAdjacentSeconds = 0.08;

    std::vector<TimelineClipPtr> visibleVideo;  // the video clips seen at the playhead
    std::vector<TimelineClipPtr> videoLayers;   // those, and the ones preloading
    std::vector<TimelineClipPtr> textLayers;    // texts with content at the playhead

    static CanvasDrawingList at(const TimelineClipList& clips, double playhead, bool playing);

    // The clip drawn again, blurred, behind everything: the topmost visible one.
    TimelineClipPtr background() const {
        return visibleVideo.empty() ? nullptr : visibleVideo.back();
    }
    // Something is drawn: the canvas is dark, not the empty light grey.
    bool showsContent() const { return !visibleVideo.empty() || !textLayers.empty(); }

    static bool isVideoClipVisibleAt(const TimelineClip& clip, const TimelineClipList& clips,
                                     double seconds);
    static bool keepsOutgoingVisible(TimelineTransition transition);
};

}  // namespace orvella
