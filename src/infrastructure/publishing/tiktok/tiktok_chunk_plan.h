#pragma once

// How TikTok receives a file: up to two chunk sizes (64 MiB) in one chunk,
// else chunks of the chunk size (32 MiB) whose count is rounded down, so the
// last chunk carries the rest and is up to just under twice the chunk size.

#include <cstdint>

namespace orvella {

struct TiktokChunkPlan {
    static constexpr std::int64_t kChunkSize = 32LL * 1024 * 1024;

    std::int64_t chunkSize = 0;
    std::int64_t totalChunkCount = 0;

    // `videoSize` must be positive.
    static TiktokChunkPlan forVideo(std::int64_t videoSize, std::int64_t chunkSize = kChunkSize);

    // Where chunk `index` ends (exclusive) in a file of `videoSize` bytes.
    std::int64_t chunkEnd(std::int64_t index, std::int64_t videoSize) const;

    friend bool operator==(const TiktokChunkPlan&, const TiktokChunkPlan&) = default;
};

}  // namespace orvella
