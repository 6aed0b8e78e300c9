/*
 * Works out how the preview plays sound and how fast its clock ticks, from the clips and the
 * playhead alone. The functions keep no state, so a seek or restart just calls them again with a
 * new t0. For one clip, sounds decides whether it gets a player, cue says when that player starts,
 * and span says which part of the source it plays.
 */
#include "domain/preview/playback_plan.h"

#include <algorithm>
#include <cmath>

#include "domain/common/numbers.h"

namespace orvella {

double PlaybackPlan::clockFrameRate(const TimelineClipList& clips, double playheadSeconds) {
    const TimelineClip* top = nullptr;
    for (const TimelineClip& clip : clips) {
        if (clip.type != TimelineClipType::video || !clip.isActiveAt(playheadSeconds)) {
            continue;
        }
        // A higher track wins, and on the same track the later start; on a full tie the clip met
        // first stays.
        if (top == nullptr || clip.trackIndex > top->trackIndex ||
            (clip.trackIndex == top->trackIndex &&
             clip.timelineStartSeconds > top->timelineStartSeconds)) {
            top = &clip;
        }
    }
    return top == nullptr ? 30 : clampBetween(top->sourceFrameRate, 12, 30);
}

bool PlaybackPlan::sounds(const TimelineClip& clip, double playheadSeconds) {
    return clip.enabled && !clip.muted && clip.volume > 0 && clip.endSeconds() > playheadSeconds &&
           (clip.type == TimelineClipType::audio || clip.type == TimelineClipType::video);
}

PreviewAudioCue PlaybackPlan::cue(const TimelineClip& clip, double t0) {
    const double lead = std::max(0.0, clip.timelineStartSeconds - t0);
    // A clip 2 s ahead waits 1.2 s and is then delayed 0.8 s; one 0.5 s ahead waits 0 and is
    // delayed 0.5 s.
    const double wait = std::max(0.0, lead - kLeadSeconds);
    return {.waitSeconds = wait, .delaySeconds = lead - wait};
}

std::optional<PreviewAudioSpan> PlaybackPlan::span(const TimelineClip& clip, double t0) {
    const double speed = clampBetween(clip.motion.speed, 0.1, 100);
    const double duration = clip.durationSeconds();
    const double offset = clampBetween(t0 - clip.timelineStartSeconds, 0, duration);
    const double remaining = duration - offset;
    // Written as a negated comparison so that NaN also ends here.
    if (!(remaining > 0)) {
        return std::nullopt;
    }
    const double trimStart = clip.trimStartSeconds;
    const double trimEnd = clip.trimEndSeconds;
    PreviewAudioSpan span{
        .reversed = clip.motion.reverse,
        .speed = speed,
        .remainingSeconds = remaining,
        .volumePercent = static_cast<int>(std::lround(clampBetween(clip.volume, 0, 2) * 100)),
    };
    if (span.reversed) {
        // Timeline time times speed is source time. With trim 2 to 10, speed 2 and 1 s already
        // heard, reversed play covers 2 to 8, forward play 4 to 10.
        const double end = clampBetween(trimEnd - offset * speed, trimStart, trimEnd);
        span.sourceStartSeconds = trimStart;
        span.lengthSeconds = end - trimStart;
    } else {
        span.sourceStartSeconds = clampBetween(trimStart + offset * speed, trimStart, trimEnd);
        span.lengthSeconds = trimEnd - span.sourceStartSeconds;
    }
    if (!(span.lengthSeconds > 0)) {
        return std::nullopt;
    }
    return span;
}

}  // namespace orvella
