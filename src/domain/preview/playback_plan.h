#pragma once

// The rules of the editor's playback: the clock's tick rate, which clips
// sound, when each one's player starts and what part of its source it plays.
//
// Every audible clip gets its own player. One that begins within kLeadSeconds
// of the playhead is started at once with the gap as a delay inside the
// player; a later one is started kLeadSeconds before it begins, which hides
// the player's start-up time.

#include <optional>

#include "domain/editing/timeline_clip_list.h"

namespace orvella {

// When a clip's player starts, counted from the moment playback (re)started.
struct PreviewAudioCue {
    double waitSeconds = 0;   // until the player is started
    double delaySeconds = 0;  // silence the player puts before the sound

    friend bool operator==(const PreviewAudioCue&, const PreviewAudioCue&) = default;
};

// What a clip's player plays when playback (re)started with the playhead at
// t0. A reversed clip plays its not yet heard span backwards: trim start to
// the point under t0.
struct PreviewAudioSpan {
    bool reversed = false;
    double sourceStartSeconds = 0;
    double lengthSeconds = 0;     // of source
    double speed = 1;             // 0.1-100
    double remainingSeconds = 0;  // of the clip on the timeline from t0
    int volumePercent = 100;      // 0-200

    friend bool operator==(const PreviewAudioSpan&, const PreviewAudioSpan&) = default;
};

class PlaybackPlan {
public:
    static constexpr double kLeadSeconds = 0.8;

    // The clock's ticks per second: the source rate (12-30) of the topmost
    // video clip active at the playhead (highest track, then latest start);
    // 30 without one.
    static double clockFrameRate(const TimelineClipList& clips, double playheadSeconds);

    // An enabled, unmuted video or audio clip with volume above 0 that ends
    // after the playhead. Video clips count whatever their probe said.
    static bool sounds(const TimelineClip& clip, double playheadSeconds);

    static PreviewAudioCue cue(const TimelineClip& clip, double t0);

    // None when nothing of the clip is left to hear.
    static std::optional<PreviewAudioSpan> span(const TimelineClip& clip, double t0);
};

}  // namespace orvella
