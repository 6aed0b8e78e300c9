/*
 * Decides whether a clip can be cut at the playhead and makes the two halves. The test and the cut
 * are separate: at does not call possible, so a caller has to ask first.
 */
#include "domain/editing/clip_split.h"

#include "domain/common/numbers.h"

namespace orvella {

bool ClipSplit::possible(const TimelineClip& clip, double playheadSeconds) {
    // Both comparisons are strict: a clip from 2 to 5 s needs a playhead after 2.1 and before 4.9.
    return playheadSeconds > clip.timelineStartSeconds + 0.1 &&
           playheadSeconds < clip.endSeconds() - 0.1;
}

ClipSplit ClipSplit::at(const TimelineClip& clip, double playheadSeconds, std::string secondId) {
    const double offset = playheadSeconds - clip.timelineStartSeconds;
    // Timeline seconds become source seconds through the speed: a clip starting at 10 with
    // in-point 3 and speed 2, cut at 12, gives 3 + 2 * 2 = 7. Both halves use this one value, so
    // they meet in the source.
    const double cut = clip.trimStartSeconds + offset * clampBetween(clip.motion.speed, 0.1, 100);
    return {
        .first = clip.copyWith({.trimEndSeconds = cut}),
        .second = clip.copyWith({.id = std::move(secondId),
                                 .timelineStartSeconds = playheadSeconds,
                                 .trimStartSeconds = cut,
                                 .locked = false,
                                 .transition = TimelineTransition::cut}),
    };
}

}  // namespace orvella
