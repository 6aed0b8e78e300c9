#pragma once

// Where clips go on the Custom Timeline: the timeline's length, the track a
// new clip takes, snapping, keeping a clip off the others on its track,
// rippling the clips after a changed end, and the clip a dropped transition
// lands on. Pure rules over the editor's clip list; "other clips" are those
// with another id, visited in list order (which breaks ties).

#include <cstddef>
#include <optional>

#include "domain/editing/timeline_clip_list.h"

namespace orvella {

// At least 10 s, and 2 s beyond the end of the last clip (disabled ones too).
double timelineDuration(const TimelineClipList& clips);

// The highest track in use by clips of `type`, or 0: new clips go on top.
int defaultTrackIndex(const TimelineClipList& clips, TimelineClipType type);

// Where the video clips on `trackIndex` end (0 for an empty track).
double nextVideoClipStart(const TimelineClipList& clips, int trackIndex);

// The start for `clip` asked to begin at `seconds`: the nearest of 0, the
// playhead, and for every other clip of its type (any track) that clip's end
// and the start that would end `clip` where that clip begins, when within
// 0.35 s (a later candidate at the same distance wins); then kept off the
// clips of its track (resolveTrackOverlap).
double snappedTimelineStart(const TimelineClipList& clips, const TimelineClip& clip, double seconds,
                            double playheadSeconds);

// `seconds` (within 0..3600) moved off the other clips of the clip's type and
// track: past a clip it overlaps when its centre is right of that clip's
// centre, else before it (or past it when before would be negative). Up to
// eight clips are stepped over; after that the clip may overlap.
double resolveTrackOverlap(const TimelineClipList& clips, const TimelineClip& clip, double seconds);

// When `clip`'s end moved from `oldEnd` to `newEnd` and another clip of its
// type and track starts at the old end (within 0.08 s), that clip and every
// later one on the track move by the difference (never before 0). Returns
// whether anything moved.
bool rippleFollowersFromBoundary(TimelineClipList& clips, const TimelineClip& clip, double oldEnd,
                                 double newEnd);

// The clip a transition dropped at `seconds` on video track `trackIndex`
// goes to, and the start it takes.
struct TransitionDrop {
    std::size_t targetIndex;
    // The target abuts its predecessor, the other video clip (any track)
    // whose end is nearest its start among those ending at most 0.5 s after
    // it, when that end is within 0.5 s of the start; else it keeps its start.
    double newStartSeconds;
};

// The unlocked video clip on the track starting after 0 nearest to `seconds`
// (the earlier start on a tie); none when there is no such clip.
std::optional<TransitionDrop> transitionDropTarget(const TimelineClipList& clips, int trackIndex,
                                                   double seconds);

}  // namespace orvella
