#pragma once

// Reverse playback decodes the source forwards in short segments and shows
// each one last frame first, segment after segment towards the in-point.

#include <optional>

namespace orvella {

struct ReverseSegment {
    // Output frames one segment holds at most.
    static constexpr double kMaxFrames = 300;
    // Spans this short (seconds) are not worth a segment.
    static constexpr double kMinSpan = 0.01;

    double startSeconds = 0;
    double endSeconds = 0;

    double durationSeconds() const { return endSeconds - startSeconds; }

    // The segment of source that ends at `endSeconds`: at most 300 output
    // frames' worth at `frameRate` and `speed`, never below `floorSeconds`.
    // None when that leaves 0.01 s or less.
    static std::optional<ReverseSegment> ending(double endSeconds, double floorSeconds,
                                                double frameRate, double speed);

    // Whether a further segment lies below this one (it starts more than
    // 0.01 s above the floor).
    bool hasMoreBelow(double floorSeconds) const { return startSeconds - floorSeconds > kMinSpan; }

    friend bool operator==(const ReverseSegment&, const ReverseSegment&) = default;
};

}  // namespace orvella
