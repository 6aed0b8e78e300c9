#include "application/timing/retry_backoff.h"

#include <gtest/gtest.h>

#include "testing/manual_timer_source.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

// Fails over and over on a manual clock and notes how long each retry took
// to come.
class RetryBackoffTest : public ::testing::Test {
protected:
    // Fails once more; the wait until the retry fires, or nothing when the
    // backoff gave up.
    std::optional<std::chrono::milliseconds> failAndWait() {
        bool retried = false;
        if (!backoff.failed([&retried] { retried = true; })) {
            return std::nullopt;
        }
        std::chrono::milliseconds waited{0};
        while (!retried) {
            timers.advance(100ms);  // every wait here is a whole number of these
            waited += 100ms;
        }
        return waited;
    }

    ManualTimerSource timers;
    double jitterShare = 0.0;
    RetryBackoff backoff{timers, {}, [this] { return jitterShare; }};
};

TEST_F(RetryBackoffTest, DoublesFromOneSecondToThirtyTwoThenGivesUpAfterTenMinutes) {
    std::vector<std::chrono::milliseconds> waits;
    while (const auto wait = failAndWait()) {
        waits.push_back(*wait);
    }
    ASSERT_GE(waits.size(), 8u);
    EXPECT_EQ(std::vector(waits.begin(), waits.begin() + 8),
              (std::vector<std::chrono::milliseconds>{1s, 2s, 4s, 8s, 16s, 32s, 32s, 32s}));
    std::chrono::milliseconds total{0};
    for (const auto wait : waits) {
        total += wait;
    }
    EXPECT_GE(total, 10min);
    EXPECT_LT(total, 10min + 32s) << "the row gives up once ten minutes have passed";
    EXPECT_EQ(timers.pendingTimers(), 0u);
}

TEST_F(RetryBackoffTest, JitterAddsUpToASecondAndSuccessStartsANewRow) {
    jitterShare = 0.5;
    EXPECT_EQ(failAndWait(), 1500ms);
    EXPECT_EQ(failAndWait(), 2500ms);
    backoff.succeeded();
    jitterShare = 0.0;
    EXPECT_EQ(failAndWait(), 1s);
}

TEST_F(RetryBackoffTest, ACancelledRetryNeverComes) {
    bool retried = false;
    ASSERT_TRUE(backoff.failed([&retried] { retried = true; }));
    backoff.cancel();
    timers.advance(1min);
    EXPECT_FALSE(retried);
}

}  // namespace
}  // namespace orvella
