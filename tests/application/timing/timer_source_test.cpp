/*
 * Checks the two timer sources: the manual one, whose clock moves when a test calls advance or
 * stall, and the Qt one, which needs a running event loop. In both, once and repeat return a
 * handle that owns the timer, so a test must hold the handle for as long as the callback should
 * come, and resetting it cancels the timer.
 */
#include "application/timing/timer_source.h"

#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/wait_until.h"
#include "testing/manual_timer_source.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

TEST(ManualTimerSourceTest, AdvanceFiresEachTimerAtEveryMomentItIsDue) {
    ManualTimerSource timers;
    const auto start = timers.now();
    std::vector<std::chrono::milliseconds> fired;
    const auto note = [&] {
        fired.push_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(timers.now() - start));
    };
    auto every40 = timers.repeat(40ms, [&] { note(); });
    auto once100 = timers.once(100ms, [&] { note(); });
    timers.advance(130ms);
    // The clock stands at each due moment while the callback runs, so the one-shot at 100 ms falls
    // between the repeats at 80 and 120.
    EXPECT_EQ(fired, (std::vector<std::chrono::milliseconds>{40ms, 80ms, 100ms, 120ms}));
    EXPECT_EQ(timers.now() - start, 130ms);
    EXPECT_EQ(timers.pendingTimers(), 1u);  // the one-shot is done

    every40.reset();
    timers.advance(1s);
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_EQ(timers.pendingTimers(), 0u);
}

TEST(ManualTimerSourceTest, StallFiresOverdueTimersOnceAndGoesOnFromThere) {
    ManualTimerSource timers;
    const auto start = timers.now();
    int ticks = 0;
    auto every40 = timers.repeat(40ms, [&] { ++ticks; });
    timers.stall(200ms);
    // Five periods of 40 ms fit into the stall, yet the callback ran once. The next is due 40 ms
    // after the stall's end, at 240 ms, not made up for earlier.
    EXPECT_EQ(ticks, 1);
    timers.advance(39ms);
    EXPECT_EQ(ticks, 1);
    timers.advance(1ms);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timers.now() - start, 240ms);
}

TEST(ManualTimerSourceTest, CallbacksMayCancelTheirOwnTimerAndStartOthers) {
    ManualTimerSource timers;
    std::unique_ptr<ScheduledTimer> self;
    std::unique_ptr<ScheduledTimer> follow;
    int selfRuns = 0;
    int followRuns = 0;
    self = timers.repeat(10ms, [&] {
        ++selfRuns;
        // Destroys the timer whose callback is still running, which the source has to survive.
        self.reset();
        follow = timers.once(0ms, [&] { ++followRuns; });
    });
    timers.advance(50ms);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(followRuns, 1);  // due at once, within the same advance
}

TEST(QtTimerSourceTest, TimersFireOnTheEventLoopUntilCancelled) {
    QtTimerSource timers;
    int ticks = 0;
    int once = 0;
    std::unique_ptr<ScheduledTimer> every = timers.repeat(5ms, [&] {
        if (++ticks == 3) {
            every.reset();  // from inside its own callback
        }
    });
    auto single = timers.once(1ms, [&] { ++once; });
    ASSERT_TRUE(test::waitUntil([&] { return ticks >= 3 && once == 1; }));
    const auto before = timers.now();
    // Six periods of 5 ms: a repeat that outlived its reset would have ticked again by now.
    test::waitUntil([&] { return timers.now() - before > 30ms; }, 1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(once, 1);

    int cancelled = 0;
    auto dropped = timers.once(1ms, [&] { ++cancelled; });
    dropped.reset();
    const auto after = timers.now();
    test::waitUntil([&] { return timers.now() - after > 20ms; }, 1000);
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
}  // namespace orvella
