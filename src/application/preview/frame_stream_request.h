#pragma once

// One MJPEG frame stream: `durationSeconds` of the source from `startSeconds`
// (to its end when absent), played at `speed`, sampled at `frameRate`, and
// scaled so neither side exceeds `maxDimension` pixels.

#include <optional>

#include <QString>

namespace orvella {

struct FrameStreamRequest {
    QString path;
    double startSeconds = 0;
    std::optional<double> durationSeconds;
    double frameRate = 30;
    int maxDimension = 960;
    double speed = 1;

    friend bool operator==(const FrameStreamRequest&, const FrameStreamRequest&) = default;
};

}  // namespace orvella
