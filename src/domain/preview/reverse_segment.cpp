/*
 * Cuts one segment off the end of the source span still to be shown backwards.
 */
#include "domain/preview/reverse_segment.h"

#include <algorithm>

namespace orvella {

std::optional<ReverseSegment> ReverseSegment::ending(double endSeconds, double floorSeconds,
                                                     double frameRate, double speed) {
    // At 30 frames per second and speed 2, 300 frames cover 20 s of source, so an end at 50 starts
    // at 30 unless the floor is higher.
    const double start = std::max(floorSeconds, endSeconds - kMaxFrames / frameRate * speed);
    if (!(endSeconds - start > kMinSpan)) {
        return std::nullopt;
    }
    return ReverseSegment{.startSeconds = start, .endSeconds = endSeconds};
}

}  // namespace orvella
