#pragma once

#include <string>

#include "domain/editing/timeline_clip.h"

namespace orvella {

// A clip cut in two at the playhead.
struct ClipSplit {
    TimelineClip first;   // the clip, ending at the cut
    TimelineClip second;  // a new clip from the cut on: a cut transition, unlocked

    // True when the playhead lies inside the clip by more than 0.1 s on both
    // sides.
    static bool possible(const TimelineClip& clip, double playheadSeconds);

    // The cut falls in the source at the in-point plus the time into the clip
    // times its speed (0.1-100). Neither half is normalised.
    static ClipSplit at(const TimelineClip& clip, double playheadSeconds, std::string secondId);
};

}  // namespace orvella
