/*
 * Fixes the text form of trim times in both directions. Parsing takes plain seconds or
 * minutes:seconds and gives no value for anything else, while formatting turns any double into
 * minutes:seconds text. The last test joins the two.
 */
#include "domain/rendering/trim_timecode.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(TrimTimecodeTest, ParsesSecondsAndMinutesWithSeconds) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // The limit of 60 holds only after a colon: "90" is fine but "1:60" is not. Minutes may pass
    // 59, so "62:05" is 62 * 60 + 5 = 3725. Blanks are accepted around the text but not inside it.
    const Case cases[] = {
        {"90", 90},
        {"1:30", 90},
        {"1:30.5", 90.5},
        {"0:7", 7},
        {"0:07", 7},
        {"62:05", 3725},
        {"0:59.999", 59.999},
        {" 1:30\t", 90},
        {"12.25", 12.25},
        {"0", 0},
        {"-0", 0},
        {"1e2", 100},
        {"1:60", std::nullopt},
        {"1:75", std::nullopt},
        {"1:123", std::nullopt},
        {"-3", std::nullopt},
        {"-1:30", std::nullopt},
        {"1:2:3", std::nullopt},
        {"1:30.", std::nullopt},
        {"1:.5", std::nullopt},
        {":30", std::nullopt},
        {"1:", std::nullopt},
        {"1 :30", std::nullopt},
        {"1:3 0", std::nullopt},
        {"1:30s", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"NaN", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parseTrimTimecode(c.text);
        // Must be an ASSERT, since the lines below read c.seconds whenever parsing succeeded.
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << "\"" << c.text << "\"";
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, *c.seconds) << c.text;
            // EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check for
            // "-0".
            EXPECT_FALSE(std::signbit(*parsed)) << c.text;
        }
    }
}

TEST(TrimTimecodeTest, FormatsMinutesSecondsAndTrimmedMilliseconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Rounding to milliseconds comes before the split into minutes: 59.9996 becomes 60.000 and
    // carries to "1:00". Huge values are capped, here at 150000000000000 * 60 = 9e15 seconds.
    const Case cases[] = {
        {0, "0:00"},
        {65, "1:05"},
        {65.5, "1:05.5"},
        {95.5, "1:35.5"},
        {59.9996, "1:00"},
        {59.9994, "0:59.999"},
        {-4, "0:00"},
        {3725, "62:05"},
        {7.05, "0:07.05"},
        {7.005, "0:07.005"},
        {0.0004, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
        {-std::numeric_limits<double>::infinity(), "0:00"},
        {1e300, "150000000000000:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatTrimTimecode(c.seconds), c.text) << c.seconds;
    }
}

TEST(TrimTimecodeTest, FormattedTextParsesBackToTheRoundedValue) {
    // Values have at most three decimals, as finer ones would be lost in formatting.
    for (const double seconds : {0.0, 0.001, 1.5, 59.999, 60.0, 61.25, 3599.999, 7384.123}) {
        const auto parsed = parseTrimTimecode(formatTrimTimecode(seconds));
        ASSERT_TRUE(parsed) << seconds;
        EXPECT_NEAR(*parsed, seconds, 1e-9);
    }
}

}  // namespace
}  // namespace orvella
