#pragma once

// Cuts the byte stream ffmpeg writes with "-f image2pipe -vcodec mjpeg" into
// single JPEG images.
//
// An image runs from a start-of-image marker (FF D8) through the first
// end-of-image marker (FF D9) found two bytes or more after it; no JPEG
// segment is interpreted. Bytes before a start marker are dropped; while no
// start marker is in sight, more than 4096 buffered bytes shrink to their last
// two (which may hold the first half of a marker). Markers split across chunks
// are found once the rest arrives.
//
// Scanning is memchr-based, and a partial image is never scanned twice: the
// search for its end resumes where the previous chunk left off, so a frame
// that arrives in many small chunks costs one pass.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

class MjpegFrameParser {
public:
    // Appends `chunk` and calls `onImage(std::string_view)` for every image now
    // complete, in stream order. A view is valid only during its call.
    template <typename OnImage>
    void feed(std::string_view chunk, OnImage&& onImage) {
        append(chunk);
        while (const std::optional<std::string_view> image = nextImage()) {
            onImage(*image);
        }
    }

    // The complete images after `chunk`, each a copy.
    std::vector<std::string> feed(std::string_view chunk);

    // Forgets everything buffered.
    void reset();

    // Bytes held for an image not yet complete (or a possible marker half).
    std::size_t bufferedBytes() const { return buffer_.size() - begin_; }

private:
    void append(std::string_view chunk);
    std::optional<std::string_view> nextImage();

    std::string buffer_;
    std::size_t begin_ = 0;  // bytes before this are consumed
    // When non-zero, the unconsumed bytes begin with a start marker and no end
    // marker begins before this offset (relative to begin_).
    std::size_t endSearchFrom_ = 0;
};

}  // namespace orvella
