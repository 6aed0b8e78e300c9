#include "domain/preview/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace orvella {

void FramePacer::setFrameRate(double frameRate) {
    // Also maps NaN to the floor.
    frameRate_ = std::max(1.0 / 60.0, std::min(frameRate, 1e6));
}

std::chrono::microseconds FramePacer::period() const {
    const auto micros = static_cast<std::int64_t>(std::llround(1'000'000.0 / frameRate_));
    return std::chrono::microseconds(std::max<std::int64_t>(1, micros));
}

void FramePacer::restart() {
    start_.reset();
    consumed_ = 0;
}

std::int64_t FramePacer::due(TimePoint now) {
    if (!start_) {
        start_ = now;
    }
    // Whole microseconds keep exact periods exact: 40,000 µs at 25 fps is one frame.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now - *start_).count();
    const double frames = static_cast<double>(micros) * frameRate_ / 1e6;
    return static_cast<std::int64_t>(std::floor(frames)) + 1 - consumed_;
}

}  // namespace orvella
