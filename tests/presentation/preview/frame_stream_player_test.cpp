/*
 * Checks the frame stream player against fake streams, a fake decoder and a clock moved by hand,
 * so that ticks and late decodes happen exactly when a test says so. Frames offered to the newest
 * fake stream enter the player's queue, a display tick takes the one that is due, the decoder
 * turns it into an image and the callback records its name. Decoded images arrive through
 * deliverResults(), so a test that moves the timers directly calls it before looking at what was
 * shown.
 */
#include "presentation/shared/frame_stream_player.h"

#include <chrono>

#include <QStringList>

#include <gtest/gtest.h>

#include "preview_fakes.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using test::deliverResults;

// The fixture records the name of each image handed to the display callback, in order, so a
// skipped, dropped or repeated frame shows up as a difference between two lists.
class FrameStreamPlayerTest : public ::testing::Test {
protected:
    FrameStreamPlayer player{fakes.streams, fakes.timers, fakes.decoder,
                             [this](const QImage& image) { shown << test::frameName(image); }};

    // One display period at 25 fps, which is exact in microseconds.
    void nextFrame() { fakes.advance(40ms); }

    // At 30 fps the period (33,333 µs) is a little short of a frame, so a
    // tick now and then finds nothing due.
    void nextTickAt30() { fakes.advance(34ms); }

    test::FakePreviewServices fakes;
    QStringList shown;
};

TEST_F(FrameStreamPlayerTest, ForwardPlaybackAsksForTheStreamAndShowsFramesInOrder) {
    player.playForward("/media/a b.mp4", 24, 3.5,
                       {.maxDimension = 1280, .sourceDurationSeconds = 2, .speed = 1.5});
    ASSERT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(fakes.streams.requests[0], (FrameStreamRequest{.path = "/media/a b.mp4",
                                                             .startSeconds = 3.5,
                                                             .durationSeconds = 2,
                                                             .frameRate = 24,
                                                             .maxDimension = 1280,
                                                             .speed = 1.5}));
    // Frames may arrive split anywhere.
    const QByteArray bytes = test::frame("f1") + test::frame("f2") + test::frame("f3");
    fakes.streams.last()->offer(bytes.left(5));
    fakes.streams.last()->offer(bytes.mid(5));
    // At 24 fps a frame lasts 41.67 ms, so each 42 ms step covers a whole period. Four steps for
    // three frames leave one to spare, which must not show f3 a second time.
    for (int i = 0; i < 4; ++i) {
        fakes.timers.advance(42ms);
        deliverResults();
    }
    EXPECT_EQ(shown, (QStringList{"f1", "f2", "f3"}));
}

TEST_F(FrameStreamPlayerTest, AHeldUpDisplaySkipsToTheFrameDueAndShowsOnlyThat) {
    player.playForward("/media/a.mp4", 30, 0, {.preload = true});
    fakes.streams.last()->offerFrames("f", 1, 20);
    player.startPlayback();  // the first tick runs at once and starts the clock
    deliverResults();
    ASSERT_EQ(shown, QStringList{"f1"});

    // The event loop is held up for 200 ms, then one tick comes.
    fakes.timers.stall(200ms);
    // 200 ms holds six periods of 33.333 ms, so the frame due is the sixth after f1, which is f7.
    // f2 to f6 leave the queue unshown, and 20 - 7 = 13 remain.
    deliverResults();
    EXPECT_EQ(shown, (QStringList{"f1", "f7"}));
    EXPECT_EQ(player.queuedFrames(), 13u);
    EXPECT_EQ(fakes.decoder.decoded, (QStringList{"f1", "f7"}));  // the skipped are never decoded
}

TEST_F(FrameStreamPlayerTest, ReadingPausesAbove23QueuedFramesAndResumesBelow13) {
    player.playForward("/media/a.mp4", 25, 0, {.preload = true});
    test::FakeOutputStream* stream = fakes.streams.last();
    stream->offerFrames("f", 1, 100);
    // The 24th frame paused reading; the rest waits in the "pipe".
    EXPECT_EQ(player.queuedFrames(), 24u);
    EXPECT_TRUE(stream->isReadingPaused());
    EXPECT_TRUE(player.isReadingPaused());
    EXPECT_EQ(stream->waiting(), 76u);

    // Pausing and resuming have separate limits, so reading does not flip on and off around one
    // number. 24 - 1 - 10 = 13 is not yet below 13, so nothing more is read. The tick after that
    // leaves 12, and the refill takes 12 from the stream: 76 - 12 = 64.
    player.startPlayback();           // takes f1
    fakes.timers.advance(10 * 40ms);  // ten more frames, one per tick: 13 queued
    EXPECT_TRUE(player.isReadingPaused());
    EXPECT_EQ(player.queuedFrames(), 13u);
    EXPECT_EQ(stream->waiting(), 76u);
    fakes.timers.advance(40ms);  // 12 left: reading resumes, refills to 24 and pauses again
    EXPECT_EQ(player.queuedFrames(), 24u);
    EXPECT_EQ(stream->waiting(), 64u);
    EXPECT_TRUE(stream->isReadingPaused());
}

TEST_F(FrameStreamPlayerTest, PreloadFillsTheQueueButShowsNothingUntilStarted) {
    player.playForward("/media/a.mp4", 25, 0, {.preload = true});
    fakes.streams.last()->offerFrames("f", 1, 5);
    // One second is 25 frame periods, yet no frame falls due: the clock starts with
    // startPlayback(), so the time spent preloading must not make the player skip f1.
    fakes.timers.advance(1s);
    deliverResults();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(player.isDisplayTimerRunning());
    EXPECT_EQ(player.queuedFrames(), 5u);

    player.startPlayback();
    deliverResults();
    EXPECT_EQ(shown, QStringList{"f1"});
    nextFrame();
    EXPECT_EQ(shown, (QStringList{"f1", "f2"}));
}

TEST_F(FrameStreamPlayerTest, ANewPlayStopsTheOldStreamAndIgnoresItsOutput) {
    player.playForward("/media/a.mp4", 25, 0);
    QPointer<test::FakeOutputStream> first = fakes.streams.last();
    player.playForward("/media/a.mp4", 25, 4);
    EXPECT_EQ(fakes.streams.alive(), 1);
    // A QPointer turns null when its object is deleted, so the test accepts either outcome: the
    // old stream is already gone, or it still exists but was killed.
    EXPECT_TRUE(!first || first->killed);
    if (first) {
        first->offerFrames("old", 1, 3);  // too late: nobody listens
    }
    fakes.streams.last()->offerFrames("new", 1, 1);
    deliverResults();
    nextFrame();
    EXPECT_EQ(shown, QStringList{"new1"});
}

TEST_F(FrameStreamPlayerTest, OneDecodeAtATimeAndFramesTakenMeanwhileAreDropped) {
    // With holdBack set, a decode stays unfinished until finishNext(), which lets the test put
    // display ticks in the middle of it.
    fakes.decoder.holdBack = true;
    player.playForward("/media/a.mp4", 25, 0);
    fakes.streams.last()->offerFrames("f", 1, 5);
    nextFrame();  // f1 taken and decoding
    nextFrame();  // f2 taken while f1 decodes: dropped
    EXPECT_EQ(fakes.decoder.decoded, QStringList{"f1"});
    ASSERT_TRUE(fakes.decoder.finishNext());
    deliverResults();
    EXPECT_EQ(shown, QStringList{"f1"});
    // f2 is not kept for later: the queue moves on with the clock even while the decoder is busy,
    // so a slow decode costs pictures and not time.
    nextFrame();  // f3
    EXPECT_EQ(fakes.decoder.decoded, (QStringList{"f1", "f3"}));
}

TEST_F(FrameStreamPlayerTest, StopDropsADecodeStillRunningAndTheQueue) {
    fakes.decoder.holdBack = true;
    player.playForward("/media/a.mp4", 25, 0);
    fakes.streams.last()->offerFrames("f", 1, 5);
    nextFrame();
    player.stop();
    EXPECT_EQ(fakes.streams.alive(), 0);
    EXPECT_EQ(player.queuedFrames(), 0u);
    EXPECT_EQ(player.bufferedBytes(), 0u);
    EXPECT_FALSE(player.isDisplayTimerRunning());
    // The decode outlives stop(), as finishNext() still finds it. Its result has to be discarded
    // on arrival, or a picture of the stopped stream would appear.
    ASSERT_TRUE(fakes.decoder.finishNext());
    deliverResults();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FrameStreamPlayerTest, AFinishedForwardStreamLeavesItsFramesToPlayOut) {
    player.playForward("/media/a.mp4", 25, 0);
    fakes.streams.last()->offerFrames("f", 1, 3);
    fakes.streams.last()->end();
    EXPECT_FALSE(player.hasProcess());
    nextFrame();
    ASSERT_GT(player.queuedFrames(), 0u);
    EXPECT_TRUE(player.isDisplayTimerRunning());  // frames are still to come
    // More steps than frames, so that the player also gets ticks with an empty queue and an ended
    // stream, the state in which the timer has to stop.
    for (int i = 0; i < 4; ++i) {
        nextFrame();
    }
    EXPECT_EQ(shown, (QStringList{"f1", "f2", "f3"}));
    // Played out: the display timer stops instead of ticking on with nothing.
    EXPECT_FALSE(player.isDisplayTimerRunning());
    EXPECT_EQ(fakes.timers.pendingTimers(), 0u);
}

TEST_F(FrameStreamPlayerTest, ReverseDecodesSegmentsDownToTheFloorShowingEachNewestFirst) {
    // Playback runs from 25 s down to the floor at 10 s. The first segment is the ten seconds
    // below the start, 15 to 25; the second is cut short by the floor, 10 to 15, hence a duration
    // of 5.
    player.playReverse("/media/a.mp4", 30, 25, 10, 1, false);
    ASSERT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(fakes.streams.requests[0], (FrameStreamRequest{.path = "/media/a.mp4",
                                                             .startSeconds = 15,
                                                             .durationSeconds = 10,
                                                             .frameRate = 30,
                                                             .maxDimension = 960,
                                                             .speed = 1}));
    fakes.streams.last()->offerFrames("a", 1, 3);
    nextTickAt30();
    EXPECT_TRUE(shown.isEmpty());  // nothing before the segment is complete
    // A segment arrives oldest first, so its newest frame is known only when the stream ends. That
    // is why a1 to a3 had to wait, and why a3 now comes first.
    fakes.streams.last()->end();
    for (int i = 0; i < 4; ++i) {
        nextTickAt30();
    }
    EXPECT_EQ(shown, (QStringList{"a3", "a2", "a1"}));
    ASSERT_EQ(fakes.streams.requests.size(), 2u);
    EXPECT_EQ(fakes.streams.requests[1].startSeconds, 10);
    EXPECT_EQ(fakes.streams.requests[1].durationSeconds, 5);

    fakes.streams.last()->offerFrames("b", 1, 2);
    fakes.streams.last()->end();
    for (int i = 0; i < 4; ++i) {
        nextTickAt30();
    }
    EXPECT_EQ(shown, (QStringList{"a3", "a2", "a1", "b2", "b1"}));
    EXPECT_EQ(fakes.streams.requests.size(), 2u);  // the floor is reached
    EXPECT_FALSE(player.isDisplayTimerRunning());
}

TEST_F(FrameStreamPlayerTest, ReverseWithinAHundredthOfTheFloorStartsNothing) {
    // 10.005 - 10 leaves 0.005 s, less than one frame at 30 fps, so not even a request is made.
    player.playReverse("/media/a.mp4", 30, 10.005, 10, 1, false);
    EXPECT_TRUE(fakes.streams.requests.empty());
}

TEST_F(FrameStreamPlayerTest, AReverseSegmentKeepsItsNewest600Frames) {
    // Nothing can be shown before a reverse segment is complete, so pausing a long one would block
    // it for good. The queue is bounded by dropping its oldest frames instead: 700 - 600 = 100 go,
    // and r101 is the oldest left.
    player.playReverse("/media/a.mp4", 30, 100, 0, 1, true);
    QByteArray many;
    for (int i = 1; i <= 700; ++i) {
        many += test::frame("r" + QString::number(i));
    }
    fakes.streams.last()->offer(many);
    EXPECT_EQ(player.queuedFrames(), 600u);
    EXPECT_FALSE(player.isReadingPaused());  // reverse never pauses
    fakes.streams.last()->end();
    player.startPlayback();
    deliverResults();
    EXPECT_EQ(shown, QStringList{"r700"});
    // 20 s at 30 fps is 600 periods, more than the 599 frames left after r700.
    fakes.timers.stall(20s);  // far behind: everything is due, the oldest kept is shown
    deliverResults();
    EXPECT_EQ(shown, (QStringList{"r700", "r101"}));
}

TEST_F(FrameStreamPlayerTest, AnUndecodableFrameIsSkipped) {
    fakes.decoder.failing = true;
    player.playForward("/media/a.mp4", 25, 0);
    fakes.streams.last()->offerFrames("f", 1, 2);
    nextFrame();
    // The failed decode of f1 must still count as finished. Otherwise the player would think the
    // decoder busy and drop f2 as well.
    fakes.decoder.failing = false;
    nextFrame();
    EXPECT_EQ(shown, QStringList{"f2"});
}

}  // namespace
}  // namespace orvella
