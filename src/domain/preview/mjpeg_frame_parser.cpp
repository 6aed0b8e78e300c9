#include "domain/preview/mjpeg_frame_parser.h"

#include <algorithm>
#include <cstring>

namespace orvella {
namespace {

constexpr unsigned char kMarkerPrefix = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
// Without a start marker in sight, the buffer may hold this much garbage.
constexpr std::size_t kGarbageLimit = 4096;

// Offset of the first FF `second` pair at or after `from`, or npos.
std::size_t findMarker(std::string_view data, std::size_t from, unsigned char second) {
    const char* const first = data.data();
    const char* const last = first + data.size();  // a marker needs the byte after its FF
    const char* p = first + from;
    while (last - p >= 2) {
        const void* hit = std::memchr(p, kMarkerPrefix, static_cast<std::size_t>(last - 1 - p));
        if (hit == nullptr) {
            return std::string_view::npos;
        }
        const char* prefix = static_cast<const char*>(hit);
        if (static_cast<unsigned char>(prefix[1]) == second) {
            return static_cast<std::size_t>(prefix - first);
        }
        p = prefix + 1;
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<std::string> MjpegFrameParser::feed(std::string_view chunk) {
    std::vector<std::string> images;
    feed(chunk, [&images](std::string_view image) { images.emplace_back(image); });
    return images;
}

void MjpegFrameParser::reset() {
    buffer_.clear();
    begin_ = 0;
    endSearchFrom_ = 0;
}

void MjpegFrameParser::append(std::string_view chunk) {
    // Consumed bytes go once they outweigh what is left, so moving the rest to
    // the front costs no more than the bytes already consumed.
    if (begin_ == buffer_.size()) {
        buffer_.clear();
        begin_ = 0;
    } else if (begin_ > 0 && begin_ >= buffer_.size() - begin_) {
        buffer_.erase(0, begin_);
        begin_ = 0;
    }
    buffer_.append(chunk);
}

std::optional<std::string_view> MjpegFrameParser::nextImage() {
    const std::string_view data = std::string_view(buffer_).substr(begin_);
    std::size_t start = 0;
    std::size_t searchFrom = endSearchFrom_;
    if (endSearchFrom_ == 0) {
        start = findMarker(data, 0, kStartOfImage);
        if (start == std::string_view::npos) {
            if (data.size() > kGarbageLimit) {
                begin_ = buffer_.size() - 2;
            }
            return std::nullopt;
        }
        searchFrom = start + 2;
    }
    const std::size_t end = findMarker(data, searchFrom, kEndOfImage);
    if (end == std::string_view::npos) {
        begin_ += start;
        // The last byte may be the FF of an end marker whose D9 is still to come.
        endSearchFrom_ = std::max<std::size_t>(2, data.size() - start - 1);
        return std::nullopt;
    }
    begin_ += end + 2;
    endSearchFrom_ = 0;
    return data.substr(start, end + 2 - start);
}

}  // namespace orvella
