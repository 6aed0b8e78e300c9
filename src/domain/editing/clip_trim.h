#pragma once

#include "domain/editing/timeline_clip.h"

namespace orvella {

// Trimming a clip's ends on the timeline, and the limits every clip is kept
// in: at least 0.1 s of its source, a source whose length is not known yet
// counted as an hour, and tracks 0-5.
struct ClipTrim {
    static constexpr double kShortestSeconds = 0.1;
    static constexpr double kUnknownSourceSeconds = 3600;
    static constexpr int kLastTrackIndex = 5;

    // Where the source ends for trimming: its known length, else an hour;
    // never under 0.1 s.
    static double sourceEnd(const TimelineClip& clip);
    // `trackIndex` brought into 0-5.
    static int trackIndex(int trackIndex);

    // The in-point and the start moved together by `deltaSeconds`: never
    // before 0 on either, and later by at most the clip's length less 0.1 s.
    // When the two bounds cross (a clip under 0.1 s long that starts at 0)
    // the clip comes back unchanged.
    static TimelineClip start(const TimelineClip& clip, double deltaSeconds);
    // The out-point moved by `deltaSeconds`: at least 0.1 s after the
    // in-point, at most the source's end.
    static TimelineClip end(const TimelineClip& clip, double deltaSeconds);
};

}  // namespace orvella
