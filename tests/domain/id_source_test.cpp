/*
 * Checks identities made from the clock's time in microseconds. Each new one is the clock's time
 * if that is ahead of the last identity, and otherwise the last plus one, so the sequence rises
 * even when the clock stands still or goes back. That needs the last value to be shared by all
 * threads drawing from one source.
 */
#include "domain/common/id_source.h"

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "domain/common/clock.h"
#include "testing/manual_clock.h"

namespace orvella {
namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

// 2024-12-15T09:30:05.123456Z
constexpr std::int64_t kNowMicros = 1734255005123456;
const std::chrono::system_clock::time_point kNow{microseconds(kNowMicros)};

TEST(IdSourceTest, ManyIdsInOneCallAreDistinctAndIncreasingUnderAFrozenClock) {
    ManualClock clock(kNow);
    IdSource ids(clock);
    std::vector<std::int64_t> made;
    for (int i = 0; i < 1000; ++i) {
        made.push_back(ids.nextMicros());
    }
    EXPECT_EQ(made.front(), kNowMicros) << "the first identity is the clock's time";
    for (std::size_t i = 1; i < made.size(); ++i) {
        ASSERT_GT(made[i], made[i - 1]) << "identity " << i;
    }
    // The loop used up the offsets 0 to 999, so the next identity is at offset 1000.
    EXPECT_EQ(ids.next(), std::to_string(kNowMicros + 1000)) << "decimal text of the same count";
}

TEST(IdSourceTest, FollowsTheClockWhenItMovesOnAndNeverGoesBackWithIt) {
    ManualClock clock(kNow);
    IdSource ids(clock);
    EXPECT_EQ(ids.nextMicros(), kNowMicros);
    EXPECT_EQ(ids.nextMicros(), kNowMicros + 1);

    clock.advance(seconds(1));
    EXPECT_EQ(ids.nextMicros(), kNowMicros + 1'000'000) << "the clock again once it is ahead";

    // The clock is set back (a time zone fix, a corrected system clock).
    clock.set(kNow - seconds(60));
    // The clock now reads a minute earlier, so counting goes on from the last identity, not from
    // the clock.
    EXPECT_EQ(ids.nextMicros(), kNowMicros + 1'000'001);
    EXPECT_EQ(ids.nextMicros(), kNowMicros + 1'000'002);

    clock.set(kNow + seconds(2));
    EXPECT_EQ(ids.nextMicros(), kNowMicros + 2'000'000);
}

TEST(IdSourceTest, ThreadsDrawingAtOnceNeverShareAnIdentity) {
    ManualClock clock(kNow);
    IdSource ids(clock);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    // Sized before the threads start, so the references they hold to their own lists stay valid
    // and the lists need no lock.
    std::vector<std::vector<std::int64_t>> made(kThreads);
    {
        // A jthread joins when destroyed, so the end of this block waits for all the threads
        // before the lists are read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&ids, &mine = made[static_cast<std::size_t>(t)]] {
                for (int i = 0; i < kPerThread; ++i) {
                    mine.push_back(ids.nextMicros());
                }
            });
        }
    }
    std::set<std::int64_t> all;
    for (const auto& mine : made) {
        all.insert(mine.begin(), mine.end());
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(*all.begin(), kNowMicros);
    // 8000 distinct values between the first and the first plus 7999 leave no room for a gap.
    EXPECT_EQ(*all.rbegin(), kNowMicros + kThreads * kPerThread - 1) << "no identity skipped";
}

}  // namespace
}  // namespace orvella
