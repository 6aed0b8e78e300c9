#pragma once

// Where a video clip's source stands under the playhead, and how the editor's
// live preview shows that spot: which still frame when paused, which stream
// while playing.
//
// The clip's speed counts from 0.1 to 100, its source frame rate from 1 to 120
// for still frames and from 12 to 30 for streams.

#include <cstdint>

#include "domain/editing/timeline_clip.h"

namespace orvella {

// What the live preview streams for a clip from a playhead on.
struct LivePreviewStream {
    enum class Direction {
        forward,  // from `sourceSeconds` for `durationSeconds` of source
        reverse,  // from `sourceSeconds` back down to `floorSeconds`
        none,     // nothing left to play
    };

    Direction direction = Direction::none;
    double sourceSeconds = 0;
    double durationSeconds = 0;  // forward only
    double floorSeconds = 0;     // reverse only
    double speed = 1;
    double frameRate = 30;

    friend bool operator==(const LivePreviewStream&, const LivePreviewStream&) = default;
};

class ClipSourcePosition {
public:
    ClipSourcePosition(const TimelineClip& clip, double timelineSeconds);

    // The source second under the playhead, within the clip's trim. A reversed
    // clip starts at the last whole frame before its out-point.
    double sourceSeconds() const { return sourceSeconds_; }

    // The still frame under the playhead: floor(source × still rate).
    std::int64_t stillFrameIndex() const;
    // Where to seek (ffmpeg's input -ss) to extract that frame. ffmpeg gives
    // the first frame that starts at or after the seek point, so the point is
    // the middle of the frame before: written with three decimals it still
    // lies after that frame's start and not after this one's. Seeking to the
    // frame's own start, rounded up, gave the next frame, and nothing at all
    // for a file's last frame.
    double stillFrameSeekSeconds() const;
    double stillFrameRate() const { return stillFrameRate_; }

    LivePreviewStream stream() const;

    static double speedOf(const TimelineClip& clip);
    static double stillFrameRateOf(const TimelineClip& clip);
    static double streamFrameRateOf(const TimelineClip& clip);

private:
    double trimStartSeconds_;
    double trimEndSeconds_;
    bool reverse_;
    double speed_;
    double stillFrameRate_;
    double streamFrameRate_;
    double sourceSeconds_;
};

}  // namespace orvella
