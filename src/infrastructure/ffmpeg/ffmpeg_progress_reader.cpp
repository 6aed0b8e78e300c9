/*
 * Joins output chunks into lines and extracts the time values from them. append() keeps an
 * unfinished line for the next call and passes each completed one to outTimeOf().
 */
#include "infrastructure/ffmpeg/ffmpeg_progress_reader.h"

#include <charconv>

#include "domain/common/text.h"

namespace orvella {

std::optional<std::int64_t> FfmpegProgressReader::outTimeOf(std::string_view line) {
    constexpr std::string_view kKey = "out_time_ms=";
    if (!line.starts_with(kKey)) {
        return std::nullopt;
    }
    std::string_view value = trimWhiteSpace(line.substr(kKey.size()));
    // std::from_chars does not accept a leading plus sign.
    if (value.starts_with('+')) {
        value.remove_prefix(1);
    }
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // Digits followed by other text, such as "12x", stop the parse early and are refused.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return parsed;
}

std::vector<std::int64_t> FfmpegProgressReader::append(std::string_view chunk) {
    std::vector<std::int64_t> values;
    while (!chunk.empty()) {
        const auto end = chunk.find('\n');
        const auto piece = chunk.substr(0, end);
        if (!overlong_) {
            line_ += piece;
            overlong_ = line_.size() > kMaxLineBytes;
        }
        if (end == std::string_view::npos) {
            break;
        }
        if (!overlong_) {
            if (const auto value = outTimeOf(line_)) {
                values.push_back(*value);
            }
        }
        line_.clear();
        overlong_ = false;
        chunk.remove_prefix(end + 1);
    }
    // The text is dropped at once but the flag stays until the newline, so the rest of the line is
    // not mistaken for a new one.
    if (overlong_) {
        line_.clear();
    }
    return values;
}

}  // namespace orvella
