/*
 * Checks how ffmpeg's progress text becomes a list of output times. `outTimeOf` judges one line on
 * its own, while `append` takes the stream in pieces, holds back an unfinished line between calls
 * and returns the values of the lines that each piece completes. A reader therefore carries state
 * and belongs to a single stream.
 */
#include "infrastructure/ffmpeg/ffmpeg_progress_reader.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvella {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FfmpegProgressReaderTest, OnlyIntegerOutTimeLinesCount) {
    struct Case {
        const char* line;
        std::optional<std::int64_t> expected;
    };
    // Blanks and a carriage return around the number are accepted, but a blank before the key is
    // not. A value too large for 64 bits gives no value instead of being clamped.
    for (const Case& c : {
             Case{"out_time_ms=5000000", 5'000'000},
             Case{"out_time_ms= 12 \r", 12},
             Case{"out_time_ms=+7", 7},
             Case{"out_time_ms=-9223372036854775807", -9'223'372'036'854'775'807},
             Case{"out_time_ms=N/A", std::nullopt},
             Case{"out_time_ms=", std::nullopt},
             Case{"out_time_ms=12.5", std::nullopt},
             Case{"out_time_ms=99999999999999999999", std::nullopt},
             Case{"out_time_us=5000000", std::nullopt},
             Case{"out_time=00:00:05.000000", std::nullopt},
             Case{" out_time_ms=5", std::nullopt},
         }) {
        EXPECT_EQ(FfmpegProgressReader::outTimeOf(c.line), c.expected) << c.line;
    }
}

TEST(FfmpegProgressReaderTest, LinesSplitAcrossPiecesAreJoined) {
    const std::string output =
        "frame=10\nout_time_us=1000000\nout_time_ms=1000000\nout_time=00:00:01.000000\n"
        "progress=continue\nframe=20\nout_time_ms=2000000\nprogress=end\n";
    // Each piece size from one byte to the whole text gets a fresh reader, so the breaks fall
    // inside keys, numbers and line ends. The `out_time_us` line must add nothing, or 1000000
    // would appear twice.
    for (std::size_t piece = 1; piece <= output.size(); ++piece) {
        FfmpegProgressReader reader;
        std::vector<std::int64_t> values;
        for (std::size_t at = 0; at < output.size(); at += piece) {
            const auto found = reader.append(std::string_view(output).substr(at, piece));
            values.insert(values.end(), found.begin(), found.end());
        }
        EXPECT_THAT(values, ElementsAre(1'000'000, 2'000'000)) << "pieces of " << piece;
    }
}

TEST(FfmpegProgressReaderTest, AnOverlongLineIsDroppedWithoutBeingKept) {
    FfmpegProgressReader reader;
    EXPECT_THAT(reader.append("out_time_ms=1"), IsEmpty());
    // Adds a million digits to the open line without a line end. The next newline only closes the
    // dropped line, and reading resumes normally with the value 3.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_THAT(reader.append(std::string(1000, '0')), IsEmpty());
    }
    EXPECT_THAT(reader.append("\nout_time_ms=3\n"), ElementsAre(3));
}

}  // namespace
}  // namespace orvella
