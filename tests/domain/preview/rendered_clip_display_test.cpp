/*
 * Checks the small helpers behind the display of a rendered clip: the time text, the aspect ratio
 * and the position from which play starts. The cases stress odd input, such as NaN, infinity and
 * missing sizes, which must still give something to show.
 */
#include "domain/preview/rendered_clip_display.h"

#include <limits>

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(RenderedClipDisplayTest, TimeTextIsMinutesAndTwoDigitSeconds) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded, so 59.999 stays at 0:59. There is no hour part: 7265 s
    // is 121 * 60 + 5.
    for (const Case& c :
         {Case{75.9, "1:15"}, Case{0, "0:00"}, Case{0.99, "0:00"}, Case{59.999, "0:59"},
          Case{600, "10:00"}, Case{7265, "121:05"}, Case{-3, "0:00"}, Case{nan, "0:00"},
          Case{inf, "0:00"}, Case{-inf, "0:00"}}) {
        EXPECT_EQ(RenderedClipDisplay::timeText(c.seconds), c.text) << c.seconds;
    }
}

TEST(RenderedClipDisplayTest, AspectRatioFallsBackToVerticalWhenTheSizeIsUnknown) {
    EXPECT_DOUBLE_EQ(RenderedClipDisplay::aspectRatio(1920, 1080), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(RenderedClipDisplay::aspectRatio(1080, 1080), 1.0);
    // A missing, zero or negative size gives 9 / 16 = 0.5625.
    for (const auto& [w, h] :
         {std::pair<std::optional<int>, std::optional<int>>{std::nullopt, 1080},
          {1920, std::nullopt},
          {0, 1080},
          {1920, 0},
          {-1, -1}}) {
        EXPECT_DOUBLE_EQ(RenderedClipDisplay::aspectRatio(w, h), 0.5625);
    }
}

TEST(RenderedClipDisplayTest, PlayNearTheEndStartsFromTheBeginning) {
    // With 0.03 s left play starts over, with 0.1 s left it goes on from there.
    EXPECT_EQ(RenderedClipDisplay::playStart(12.97, 13), 0);
    EXPECT_EQ(RenderedClipDisplay::playStart(13, 13), 0);
    EXPECT_EQ(RenderedClipDisplay::playStart(12.9, 13), 12.9);
    EXPECT_EQ(RenderedClipDisplay::playStart(0, 13), 0);
}

}  // namespace
}  // namespace orvella
