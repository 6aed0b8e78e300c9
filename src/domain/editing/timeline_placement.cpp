/*
 * Decides where clips and transitions land on the timeline. A dragged clip is first snapped to
 * nearby edges and then moved off any clip it overlaps in its lane, meaning the same type and
 * track. When a clip's end moves, the ripple shifts the clips after it in that lane. Apart from
 * the ripple, which edits the list it is given, the functions only compute positions and leave the
 * clips alone.
 */
#include "domain/editing/timeline_placement.h"

#include <algorithm>
#include <cmath>

#include "domain/common/numbers.h"

namespace orvella {
namespace {

constexpr double kSnapDistance = 0.35;
constexpr double kRippleTolerance = 0.08;
// Lets clips that meet edge to edge pass as not overlapping despite rounding in their computed
// ends.
constexpr double kOverlapTolerance = 0.001;
constexpr double kTransitionReach = 0.5;
constexpr int kOverlapRounds = 8;

bool sameLane(const TimelineClip& a, const TimelineClip& b) {
    return a.type == b.type && a.trackIndex == b.trackIndex;
}

}  // namespace

// Leaves 2 seconds free after the last clip and never goes below 10: a last end of 9 gives 11, and
// an empty list gives 10.
double timelineDuration(const TimelineClipList& clips) {
    double longest = 10;
    for (const TimelineClip& clip : clips) {
        longest = std::max(longest, clip.endSeconds() + 2);
    }
    return longest;
}

int defaultTrackIndex(const TimelineClipList& clips, TimelineClipType type) {
    int track = 0;
    for (const TimelineClip& clip : clips) {
        if (clip.type == type) {
            track = std::max(track, clip.trackIndex);
        }
    }
    return track;
}

// Returns the latest end on the track, so gaps between clips are not filled. An empty track gives
// 0.
double nextVideoClipStart(const TimelineClipList& clips, int trackIndex) {
    double end = 0;
    for (const TimelineClip& clip : clips) {
        if (clip.type == TimelineClipType::video && clip.trackIndex == trackIndex) {
            end = std::max(end, clip.endSeconds());
        }
    }
    return end;
}

// Tries zero, the playhead and both edges of other clips of the same type on any track. The
// overlap check comes last and can move the clip further than the snap distance.
double snappedTimelineStart(const TimelineClipList& clips, const TimelineClip& clip, double seconds,
                            double playheadSeconds) {
    const double duration = clip.durationSeconds();
    double best = kSnapDistance;
    double result = seconds;
    const auto consider = [&](double candidate) {
        if (candidate < 0) {
            return;
        }
        const double distance = std::abs(candidate - seconds);
        // A candidate exactly at the limit still snaps, and on a tie the later one wins.
        if (distance <= best) {
            best = distance;
            result = candidate;
        }
    };
    consider(0);
    consider(playheadSeconds);
    for (const TimelineClip& other : clips) {
        if (other.id == clip.id || other.type != clip.type) {
            continue;
        }
        consider(other.endSeconds());
        // This start makes the clip end where the other begins. A 3-second clip before one at 10
        // gets the candidate 7, so a drop at 6.8 snaps there.
        consider(other.timelineStartSeconds - duration);
    }
    return resolveTrackOverlap(clips, clip, result);
}

// Each round finds one blocking clip and moves to one side of it, then checks again, as the new
// place may be taken too.
double resolveTrackOverlap(const TimelineClipList& clips, const TimelineClip& clip,
                           double seconds) {
    double start = clampBetween(seconds, 0, 3600);
    const double duration = clip.durationSeconds();
    // The limit ends the search when two neighbours with too small a gap keep pushing the clip
    // back and forth.
    for (int round = 0; round < kOverlapRounds; ++round) {
        const auto blocking = std::find_if(clips.begin(), clips.end(), [&](const TimelineClip& o) {
            return o.id != clip.id && sameLane(o, clip) &&
                   start < o.endSeconds() - kOverlapTolerance &&
                   start + duration > o.timelineStartSeconds + kOverlapTolerance;
        });
        if (blocking == clips.end()) {
            return start;
        }
        const double otherCentre = blocking->timelineStartSeconds + blocking->durationSeconds() / 2;
        // The side depends on the centres. Against a clip from 4 to 8, a 2-second clip dropped at
        // 5.5 has its centre at 6.5, past 6, and moves to 8; dropped at 5 it moves to 2.
        if (start + duration / 2 > otherCentre) {
            start = blocking->endSeconds();
        } else {
            const double before = blocking->timelineStartSeconds - duration;
            // With no room before the blocking clip, the start would be negative, so the clip goes
            // behind it.
            start = before < 0 ? blocking->endSeconds() : before;
        }
    }
    return clampBetween(start, 0, 3600);
}

// Moving the end from 8 to 6 takes followers at 8 and 12 to 6 and 10, keeping the gap between
// them. Returns whether the clips were shifted.
bool rippleFollowersFromBoundary(TimelineClipList& clips, const TimelineClip& clip, double oldEnd,
                                 double newEnd) {
    const double delta = newEnd - oldEnd;
    if (std::abs(delta) < 0.001) {
        return false;
    }
    const auto isFollower = [&](const TimelineClip& other) {
        return other.id != clip.id && sameLane(other, clip);
    };
    // Something must start at the old end for the ripple to run; if a gap follows the clip, the
    // later clips stay put.
    const bool anchored = std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& other) {
        return isFollower(other) &&
               std::abs(other.timelineStartSeconds - oldEnd) <= kRippleTolerance;
    });
    if (!anchored) {
        return false;
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const TimelineClip& other = clips[i];
        if (isFollower(other) && other.timelineStartSeconds >= oldEnd - kRippleTolerance) {
            // The copy is finished before replace releases the old record, so other must not be
            // used after this call.
            clips.replace(i, other.copyWith({.timelineStartSeconds = std::max(
                                                 0.0, other.timelineStartSeconds + delta)}));
        }
    }
    return true;
}

// Picks the unlocked video clip on the track whose start is nearest, however far away. A clip at 0
// is passed over, having nothing before it to change from.
std::optional<TransitionDrop> transitionDropTarget(const TimelineClipList& clips, int trackIndex,
                                                   double seconds) {
    std::optional<std::size_t> target;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const TimelineClip& clip = clips[i];
        if (clip.type != TimelineClipType::video || clip.trackIndex != trackIndex ||
            !(clip.timelineStartSeconds > 0) || clip.locked) {
            continue;
        }
        if (!target) {
            target = i;
            continue;
        }
        const TimelineClip& best = clips[*target];
        const double distance = std::abs(clip.timelineStartSeconds - seconds);
        const double bestDistance = std::abs(best.timelineStartSeconds - seconds);
        // With starts at 4 and 8 and a drop at 6, the distances are equal and the clip at 4 wins.
        if (distance < bestDistance ||
            (distance == bestDistance && clip.timelineStartSeconds < best.timelineStartSeconds)) {
            target = i;
        }
    }
    if (!target) {
        return std::nullopt;
    }
    const TimelineClip& chosen = clips[*target];
    const double start = chosen.timelineStartSeconds;
    std::optional<double> predecessorEnd;
    // The preceding clip may lie on any track; only its type and id are checked.
    for (const TimelineClip& other : clips) {
        if (other.type != TimelineClipType::video || other.id == chosen.id) {
            continue;
        }
        const double end = other.endSeconds();
        if (end <= start + kTransitionReach &&
            (!predecessorEnd || std::abs(end - start) < std::abs(*predecessorEnd - start))) {
            predecessorEnd = end;
        }
    }
    const bool abuts = predecessorEnd && std::abs(*predecessorEnd - start) <= kTransitionReach;
    // For a clip starting at 5, a predecessor ending at 4.8 gives 4.8, while one ending at 4 is
    // too far off and gives 5.
    return TransitionDrop{*target, abuts ? *predecessorEnd : start};
}

}  // namespace orvella
