#pragma once

// Reads what "-progress pipe:1" makes ffmpeg print, piece by piece as it
// arrives: blocks of key=value lines, of which only "out_time_ms=" matters (a
// count of microseconds of output written, despite its name). A line whose
// value is not an integer is skipped; lines longer than any progress line are
// dropped without being kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

class FfmpegProgressReader {
public:
    static constexpr std::size_t kMaxLineBytes = 1024;

    // The out_time_ms values of the lines that `chunk` completes, in order.
    std::vector<std::int64_t> append(std::string_view chunk);

    // The value of one line when it is an "out_time_ms=" line with an integer.
    static std::optional<std::int64_t> outTimeOf(std::string_view line);

private:
    std::string line_;
    bool overlong_ = false;
};

}  // namespace orvella
