/*
 * Sorts clip pointers into drawing order once, in the constructor, and then finds which clip
 * starts where another one ends. drawsBefore lets a blending transition decide first and falls
 * back to tracks and start times. holdSeconds and outgoingFollower share one search and differ in
 * the transitions they accept; the positions they take are indices into the sorted clips().
 */
#include "domain/rendering/timeline_stacking.h"

#include <cmath>

namespace orvella {
namespace {

bool blendsOver(TimelineTransition transition) {
    return transition != TimelineTransition::cut &&
           transition != TimelineTransition::fadeThroughBlack;
}

}  // namespace

TimelineStacking::TimelineStacking(std::vector<const TimelineClip*> clips)
    : clips_(std::move(clips)) {
    // Insertion sort: stable, and well defined even where the transition rule
    // and the track rule disagree (a comparison that is not a strict weak
    // order would be undefined behaviour for std::sort).
    for (std::size_t i = 1; i < clips_.size(); ++i) {
        const TimelineClip* moving = clips_[i];
        std::size_t j = i;
        while (j > 0 && drawsBefore(*moving, *clips_[j - 1])) {
            clips_[j] = clips_[j - 1];
            --j;
        }
        clips_[j] = moving;
    }
}

bool TimelineStacking::adjacent(const TimelineClip& a, const TimelineClip& b) {
    // The gap counts in both directions: after an end at 5.0 s, starts at 4.95 s and 5.05 s are
    // adjacent, and 5.1 s is not.
    return std::abs(b.timelineStartSeconds - a.endSeconds()) <= kAdjacency;
}

bool TimelineStacking::followsWithTransition(const TimelineClip& a, const TimelineClip& b) {
    return blendsOver(b.transition) && adjacent(a, b);
}

bool TimelineStacking::drawsBefore(const TimelineClip& a, const TimelineClip& b) {
    if (followsWithTransition(a, b)) {
        return true;
    }
    // Without this mirrored test, a clip dissolving in on a lower track would reach the track rule
    // and be drawn under the clip it blends over.
    if (followsWithTransition(b, a)) {
        return false;
    }
    if (a.trackIndex != b.trackIndex) {
        return a.trackIndex < b.trackIndex;
    }
    return a.timelineStartSeconds < b.timelineStartSeconds;
}

template <typename Accept>
const TimelineClip* TimelineStacking::firstStartingAtEnd(std::size_t position,
                                                         Accept accept) const {
    const TimelineClip& clip = *clips_[position];
    for (std::size_t other = 0; other < clips_.size(); ++other) {
        const TimelineClip& candidate = *clips_[other];
        // A clip at 0 s is excluded because it could otherwise pass as the follower of a very
        // short clip, such as one ending at 0.05 s.
        if (other != position && accept(candidate.transition) &&
            candidate.timelineStartSeconds > 0 && adjacent(clip, candidate)) {
            return &candidate;
        }
    }
    return nullptr;
}

double TimelineStacking::holdSeconds(std::size_t position) const {
    const TimelineClip* follower = firstStartingAtEnd(position, blendsOver);
    return follower ? follower->transitionDurationSeconds : 0;
}

const TimelineClip* TimelineStacking::outgoingFollower(std::size_t position) const {
    return firstStartingAtEnd(position, [](TimelineTransition transition) {
        return transition != TimelineTransition::cut;
    });
}

}  // namespace orvella
