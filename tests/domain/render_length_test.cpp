/*
 * Checks how long a render will be, in microseconds, for a timeline project and for a shorts job,
 * and how a position is turned into a fraction of that length. Seconds are rounded to whole
 * milliseconds first, and an empty optional stands for a length or fraction that cannot be given.
 */
#include "domain/rendering/render_length.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// 10.00049 s rounds to 10,000 ms, and 2.0005 s, half a millisecond over, rounds up to 2,001 ms.
TEST(RenderLengthTest, TimelineLengthIsTheProjectsInWholeMilliseconds) {
    ManualEditProject project;
    EXPECT_EQ(RenderLength::ofTimeline(project), 1'000'000);  // an empty project lasts 1 s
    project.timelineDurationSeconds = 10.00049;
    EXPECT_EQ(RenderLength::ofTimeline(project), 10'000'000);
    project.timelineDurationSeconds = 2.0005;
    EXPECT_EQ(RenderLength::ofTimeline(project), 2'001'000);
}

// Rounding comes before subtracting: 3.0006 s and 1.0004 s become 3,001 and 1,000 ms, leaving
// 2,001, where the raw difference would round to 2,000. A trim start equal to the end gives 0, but
// one past it gives no length.
TEST(RenderLengthTest, ShortsLengthIsTheTrimWindowOrWhatRemainsOfTheProbedSource) {
    struct Case {
        const char* name;
        double trimStart;
        std::optional<double> trimEnd;
        std::optional<double> probed;
        std::optional<std::int64_t> expected;
    };
    for (const Case& c : {
             Case{"trim end wins over the probe", 5, 20.0, 30.0, 15'000'000},
             Case{"trim end without a probe", 0, 2.5, std::nullopt, 2'500'000},
             Case{"probed 30 s less a 4 s trim start", 4, std::nullopt, 30.0, 26'000'000},
             Case{"trim start past the end", 40, std::nullopt, 30.0, std::nullopt},
             Case{"unknown duration", 0, std::nullopt, std::nullopt, std::nullopt},
             Case{"zero duration", 0, std::nullopt, 0.0, std::nullopt},
             Case{"each rounded to milliseconds first", 1.0004, std::nullopt, 3.0006, 2'001'000},
             Case{"trim start equal to the end", 30, std::nullopt, 30.0, 0},
         }) {
        ShortsRenderJob job;
        job.trimStartSeconds = c.trimStart;
        job.trimEndSeconds = c.trimEnd;
        EXPECT_EQ(RenderLength::ofShorts(job, {.durationSeconds = c.probed}), c.expected) << c.name;
    }
}

// Reaching or passing the total still gives 0.99, and a negative position gives 0. A zero total
// yields no fraction instead of a division by zero.
TEST(RenderLengthTest, FractionStaysBelowOneUntilTheRenderEnds) {
    struct Case {
        std::int64_t value;
        std::optional<std::int64_t> total;
        std::optional<double> expected;
    };
    for (const Case& c : {
             Case{5'000'000, 10'000'000, 0.5},
             Case{10'000'000, 10'000'000, 0.99},
             Case{12'000'000, 10'000'000, 0.99},
             Case{-9'223'372'036'854'775'807, 10'000'000, 0.0},
             Case{5'000'000, 0, std::nullopt},
             Case{5'000'000, std::nullopt, std::nullopt},
         }) {
        EXPECT_EQ(RenderLength::fraction(c.value, c.total), c.expected) << c.value;
    }
}

}  // namespace
}  // namespace orvella
