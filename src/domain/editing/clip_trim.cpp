/*
 * Moves a clip's in-point or out-point by a number of seconds and holds the limits that
 * normalizeClip also uses. Each trim returns a new clip and leaves its input alone.
 */
#include "domain/editing/clip_trim.h"

#include <algorithm>

#include "domain/common/numbers.h"

namespace orvella {

double ClipTrim::sourceEnd(const TimelineClip& clip) {
    return std::max(clip.sourceDurationSeconds.value_or(kUnknownSourceSeconds), kShortestSeconds);
}

int ClipTrim::trackIndex(int trackIndex) {
    return std::clamp(trackIndex, 0, kLastTrackIndex);
}

TimelineClip ClipTrim::start(const TimelineClip& clip, double deltaSeconds) {
    // Both limits are zero or negative for starts at or after 0, and the one nearer 0 wins: with
    // start 5 and in-point 2, a move of -3 is cut to -2.
    const double lower = std::max(-clip.timelineStartSeconds, -clip.trimStartSeconds);
    const double upper = clip.durationSeconds() - kShortestSeconds;
    // Tested before clamping, since a clamp needs its lower bound not to exceed its upper one.
    if (lower > upper) {
        return clip;
    }
    const double delta = clampBetween(deltaSeconds, lower, upper);
    return clip.copyWith({.timelineStartSeconds = clip.timelineStartSeconds + delta,
                          .trimStartSeconds = clip.trimStartSeconds + delta});
}

TimelineClip ClipTrim::end(const TimelineClip& clip, double deltaSeconds) {
    // With in-point 2, out-point 6 and a 10 s source, +7 stops at 10 and -5 stops at 2.1.
    return clip.copyWith({.trimEndSeconds = clampBetween(clip.trimEndSeconds + deltaSeconds,
                                                         clip.trimStartSeconds + kShortestSeconds,
                                                         sourceEnd(clip))});
}

}  // namespace orvella
