/*
 * Checks the timing side of the preview: how many frames a FramePacer says are due at a moment,
 * and how ReverseSegment cuts a source range into pieces for backward play. due() reports and
 * consume() books what was shown, so the order of the two calls decides the next answer. Times are
 * passed in, so no test waits for a real clock.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "domain/preview/frame_pacer.h"
#include "domain/preview/reverse_segment.h"

namespace orvella {
namespace {

using std::chrono::milliseconds;

TEST(FramePacerTest, AHeldUpDisplayCatchesUpInOneTick) {
    FramePacer pacer(30);
    const FramePacer::TimePoint start{std::chrono::hours(1)};
    EXPECT_EQ(pacer.due(start), 1);  // the first tick starts the clock
    pacer.consume(1);
    EXPECT_EQ(pacer.due(start + milliseconds(20)), 0);  // not yet
    EXPECT_EQ(pacer.due(start + milliseconds(34)), 1);
    pacer.consume(1);
    // Held up for 200 ms: frames 2 to 7 are due at once.
    EXPECT_EQ(pacer.due(start + milliseconds(234)), 6);
    pacer.consume(6);
    // Frames 0 to 7 are booked by now, and frame 8 starts at about 267 ms.
    EXPECT_EQ(pacer.due(start + milliseconds(240)), 0);

    pacer.restart();
    EXPECT_FALSE(pacer.started());
    // After a restart the next due() starts the clock again, so the long gap does not count as
    // missed frames.
    EXPECT_EQ(pacer.due(start + milliseconds(5000)), 1);
}

// Rounded to the nearest: 24 fps is 41666.67, so 41667. A period that would round to 0 is held at
// 1.
TEST(FramePacerTest, PeriodIsOneFrameInWholeMicroseconds) {
    EXPECT_EQ(FramePacer(30).period(), std::chrono::microseconds(33333));
    EXPECT_EQ(FramePacer(24).period(), std::chrono::microseconds(41667));
    EXPECT_EQ(FramePacer(12).period(), std::chrono::microseconds(83333));
    EXPECT_EQ(FramePacer(5e6).period(), std::chrono::microseconds(1));
}

TEST(ReverseSegmentTest, SegmentsWalkDownToTheFloor) {
    // 30 fps at speed 1: 300 frames are 10 s of source.
    auto segment = ReverseSegment::ending(25, 10, 30, 1);
    ASSERT_TRUE(segment);
    EXPECT_EQ(*segment, (ReverseSegment{.startSeconds = 15, .endSeconds = 25}));
    ASSERT_TRUE(segment->hasMoreBelow(10));

    // The next segment ends where the last one began. Ten seconds would reach down to 5, so the
    // floor cuts it at 10.
    segment = ReverseSegment::ending(segment->startSeconds, 10, 30, 1);
    ASSERT_TRUE(segment);
    EXPECT_EQ(*segment, (ReverseSegment{.startSeconds = 10, .endSeconds = 15}));
    EXPECT_FALSE(segment->hasMoreBelow(10));
}

// The length is 300 frames / rate * speed: 300 / 12 * 1 = 25, 300 / 30 * 2 = 20.
TEST(ReverseSegmentTest, LengthFollowsFrameRateAndSpeed) {
    EXPECT_EQ(ReverseSegment::ending(100, 0, 12, 1)->startSeconds, 75);    // 25 s
    EXPECT_EQ(ReverseSegment::ending(100, 0, 30, 2)->startSeconds, 80);    // 20 s
    EXPECT_EQ(ReverseSegment::ending(100, 0, 30, 0.5)->startSeconds, 95);  // 5 s
}

TEST(ReverseSegmentTest, SpansOfAHundredthOfASecondOrLessAreNotStarted) {
    EXPECT_FALSE(ReverseSegment::ending(10.005, 10, 30, 1));
    EXPECT_FALSE(ReverseSegment::ending(10.01, 10, 30, 1));
    EXPECT_FALSE(ReverseSegment::ending(9, 10, 30, 1));
    EXPECT_TRUE(ReverseSegment::ending(10.02, 10, 30, 1));
}

}  // namespace
}  // namespace orvella
