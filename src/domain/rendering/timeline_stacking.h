#pragma once

// The order in which a timeline's visual clips are drawn, and what a clip owes
// the clip that transitions in at its end.
//
// A clip that another clip dissolves, slides or zooms out of is drawn under
// that clip, whatever their tracks; otherwise lower tracks are drawn first,
// then earlier starts. Two clips meet ("are adjacent") when the second starts
// within 0.08 s of the first one's end. A cut or a fade through black needs
// nothing under the incoming clip; every other transition keeps the outgoing
// clip on screen (its hold) for the incoming clip's transition length.

#include <cstddef>
#include <vector>

#include "domain/editing/timeline_clip.h"

namespace orvella {

class TimelineStacking {
public:
    static constexpr double kAdjacency = 0.08;  // seconds

    // Sorts `clips` into drawing order (stable: equal clips keep their order).
    // The clips must outlive the object.
    explicit TimelineStacking(std::vector<const TimelineClip*> clips);

    // Lowest first.
    const std::vector<const TimelineClip*>& clips() const { return clips_; }

    // Seconds the clip at `position` stays visible past its end, under the
    // first other clip that starts at its end with a transition that blends
    // over it; 0 when there is none.
    double holdSeconds(std::size_t position) const;

    // The first other clip (in drawing order) that starts at the end of the
    // clip at `position`, after the timeline's start, with any transition but
    // a cut; null when there is none.
    const TimelineClip* outgoingFollower(std::size_t position) const;

    // b starts within kAdjacency seconds of a's end, on any track.
    static bool adjacent(const TimelineClip& a, const TimelineClip& b);
    // b's transition blends over what is below it (not a cut or a fade
    // through black) and b starts at a's end.
    static bool followsWithTransition(const TimelineClip& a, const TimelineClip& b);
    // The drawing order: true when a is drawn before (under) b.
    static bool drawsBefore(const TimelineClip& a, const TimelineClip& b);

private:
    template <typename Accept>
    const TimelineClip* firstStartingAtEnd(std::size_t position, Accept accept) const;

    std::vector<const TimelineClip*> clips_;
};

}  // namespace orvella
