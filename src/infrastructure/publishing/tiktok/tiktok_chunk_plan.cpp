/*
 * Splits a file into byte ranges by arithmetic alone, first choosing size and count, then giving
 * each chunk's end.
 */
#include "infrastructure/publishing/tiktok/tiktok_chunk_plan.h"

#include <cassert>

namespace orvella {

TiktokChunkPlan TiktokChunkPlan::forVideo(std::int64_t videoSize, std::int64_t chunkSize) {
    assert(videoSize > 0 && chunkSize > 0);
    if (videoSize <= 2 * chunkSize) {
        return {videoSize, 1};
    }
    // Rounds down: 70 MiB by 32 MiB gives 2 chunks, 0 to 32 and 32 to 70 MiB.
    return {chunkSize, videoSize / chunkSize};
}

std::int64_t TiktokChunkPlan::chunkEnd(std::int64_t index, std::int64_t videoSize) const {
    const std::int64_t start = index * chunkSize;
    const bool last = index >= totalChunkCount - 1;
    return !last && start + chunkSize < videoSize ? start + chunkSize : videoSize;
}

}  // namespace orvella
