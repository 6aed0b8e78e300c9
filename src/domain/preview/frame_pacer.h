#pragma once

// Keeps a stream of frames to its frame rate on a clock.
//
// The clock starts at the first tick that has frames. At every tick the frames
// due are floor(elapsed seconds × rate) + 1 − frames already consumed, so a
// display held up for a while catches up in one tick: the player takes that
// many frames and shows only the last, dropping rather than running slow.

#include <chrono>
#include <cstdint>
#include <optional>

namespace orvella {

class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit FramePacer(double frameRate = 30) { setFrameRate(frameRate); }

    // Rates below one frame a minute are taken as that.
    void setFrameRate(double frameRate);
    double frameRate() const { return frameRate_; }

    // One tick per frame: 1,000,000 ÷ rate microseconds, rounded, at least 1.
    std::chrono::microseconds period() const;

    // Forgets the clock start and the frames consumed.
    void restart();

    // The frames due at `now`; the first call after a restart starts the clock
    // and answers 1. Zero or less: nothing is due yet.
    std::int64_t due(TimePoint now);

    void consume(std::int64_t frames) { consumed_ += frames; }
    std::int64_t consumed() const { return consumed_; }
    bool started() const { return start_.has_value(); }

private:
    double frameRate_ = 30;
    std::optional<TimePoint> start_;
    std::int64_t consumed_ = 0;
};

}  // namespace orvella
