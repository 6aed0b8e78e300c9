/*
 * Maps a timeline moment to a second in a clip's source, then derives from it the still frame to
 * extract or the stream to start. The constructor does the mapping once and stores the result; the
 * other methods only read it, so a new playhead needs a new object.
 */
#include "domain/preview/clip_source_position.h"

#include <algorithm>
#include <cmath>

#include "domain/common/numbers.h"

namespace orvella {

ClipSourcePosition::ClipSourcePosition(const TimelineClip& clip, double timelineSeconds)
    : trimStartSeconds_(clip.trimStartSeconds),
      trimEndSeconds_(clip.trimEndSeconds),
      reverse_(clip.motion.reverse),
      speed_(speedOf(clip)),
      stillFrameRate_(stillFrameRateOf(clip)),
      streamFrameRate_(streamFrameRateOf(clip)) {
    // Moments before or after the clip count as its first or last one.
    const double local =
        clampBetween(timelineSeconds - clip.timelineStartSeconds, 0, clip.durationSeconds());
    // Reversed, with out-point 10, 25 fps and speed 2, one second in gives 10 - 0.04 - 2 = 7.96.
    // The max covers a trim shorter than one frame.
    const double source =
        reverse_
            ? std::max(trimStartSeconds_, trimEndSeconds_ - 1 / stillFrameRate_) - local * speed_
            : trimStartSeconds_ + local * speed_;
    sourceSeconds_ = clampBetween(source, trimStartSeconds_, trimEndSeconds_);
}

std::int64_t ClipSourcePosition::stillFrameIndex() const {
    return static_cast<std::int64_t>(std::floor(sourceSeconds_ * stillFrameRate_));
}

double ClipSourcePosition::stillFrameSeekSeconds() const {
    // Frame 10 at 25 fps seeks to 9.5 / 25 = 0.38 s; frame 0 would give a negative time, so it
    // seeks to 0.
    return std::max(0.0, (static_cast<double>(stillFrameIndex()) - 0.5) / stillFrameRate_);
}

LivePreviewStream ClipSourcePosition::stream() const {
    LivePreviewStream stream{
        .sourceSeconds = sourceSeconds_, .speed = speed_, .frameRate = streamFrameRate_};
    if (reverse_) {
        if (sourceSeconds_ > trimStartSeconds_) {
            stream.direction = LivePreviewStream::Direction::reverse;
            stream.floorSeconds = trimStartSeconds_;
        }
    } else if (trimEndSeconds_ - sourceSeconds_ > 0) {
        stream.direction = LivePreviewStream::Direction::forward;
        // This length is in source seconds and is not divided by the speed.
        stream.durationSeconds = trimEndSeconds_ - sourceSeconds_;
    }
    return stream;
}

double ClipSourcePosition::speedOf(const TimelineClip& clip) {
    return clampBetween(clip.motion.speed, 0.1, 100);
}

double ClipSourcePosition::stillFrameRateOf(const TimelineClip& clip) {
    return clampBetween(clip.sourceFrameRate, 1, 120);
}

double ClipSourcePosition::streamFrameRateOf(const TimelineClip& clip) {
    return clampBetween(clip.sourceFrameRate, 12, 30);
}

}  // namespace orvella
