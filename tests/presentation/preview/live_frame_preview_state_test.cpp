/*
 * Checks how the live preview switches between a still frame and a running stream as the clip, the
 * playhead and the play state change. Inputs are given at construction, appear() starts the work
 * and setInputs() brings each later change. A paused preview requests a still picture of the
 * source frame under the playhead, while a playing or preloading one opens a stream through its
 * player. Scrubs to new frames and jumps during playback wait 60 ms on the fake timers, so the
 * tests step the clock to just before and just after that moment.
 */
#include "presentation/shared/live_frame_preview_state.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "preview_fakes.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using test::deliverResults;

// Trimmed 2–10 s at speed 2, from 5 s on the timeline (until 9 s), 30 fps.
LivePreviewInputs inputsAt(double playhead) {
    LivePreviewInputs inputs;
    TimelineClip clip;
    clip.id = "c1";
    clip.path = "/media/clip one.mp4";
    clip.timelineStartSeconds = 5;
    clip.trimStartSeconds = 2;
    clip.trimEndSeconds = 10;
    // A playhead p maps to source second 2 + (p - 5) * 2: 6 gives 4, 7 gives 6, and 9 gives the
    // out-point, 10. Still frames are numbered by that second times 30, rounded down.
    inputs.clip = clip.copyWith({.motion = {.speed = 2}});
    inputs.timelineSeconds = playhead;
    return inputs;
}

LivePreviewInputs playingAt(double playhead) {
    LivePreviewInputs inputs = inputsAt(playhead);
    inputs.isPlaying = true;
    return inputs;
}

// The fixture holds one preview at a time; tests that loop over several cases build their own
// fakes and preview, so that requests and failure flags do not carry over.
class LiveFramePreviewStateTest : public ::testing::Test {
protected:
    // Delivers results once after appear(), so a still frame that the fakes can produce at once is
    // already in place when this returns.
    void start(LivePreviewInputs inputs) {
        state = std::make_unique<LiveFramePreviewState>(fakes.services, std::move(inputs));
        state->appear();
        deliverResults();
    }
    // Moves no timer: whatever has happened when this returns did not wait for the debounce.
    void change(LivePreviewInputs inputs) {
        state->setInputs(std::move(inputs));
        deliverResults();
    }

    // Declared before the state that is built on it, because members are destroyed in reverse
    // order and the preview must go first.
    test::FakePreviewServices fakes;
    std::unique_ptr<LiveFramePreviewState> state;
};

TEST_F(LiveFramePreviewStateTest, PausedItShowsTheStillFrameUnderThePlayhead) {
    start(inputsAt(6));  // source 4 s: frame 120
    ASSERT_EQ(fakes.stillFrames.requests.size(), 1u);
    // The key joins clip id, direction, source frame and speed, and it also names the cached file,
    // so a change in one of them leads to another picture.
    EXPECT_EQ(fakes.stillFrames.requests[0].key, "c1_fwd_120_2");
    EXPECT_EQ(fakes.stillFrames.requests[0].mediaPath, "/media/clip one.mp4");
    // The time asked for lies half a frame before frame 120: 119.5 / 30 is about 3.983 s, not 4 s.
    EXPECT_DOUBLE_EQ(fakes.stillFrames.requests[0].seconds, 119.5 / 30);
    EXPECT_EQ(state->stillFramePath(), "/cache/c1_fwd_120_2.jpg");
    EXPECT_EQ(test::frameName(state->stillFrame()), "/cache/c1_fwd_120_2.jpg");
    EXPECT_FALSE(state->isStreaming());
    EXPECT_EQ(state->player(), nullptr);  // no stream was ever needed
}

TEST_F(LiveFramePreviewStateTest, ScrubbingWithinOneSourceFrameRunsNothingNew) {
    start(inputsAt(6));
    // 4.02 * 30 = 120.6 rounds down to 120, so the key is unchanged. The 60 ms that follow prove
    // that no request was merely waiting.
    change(inputsAt(6.01));  // source 4.02 s: still frame 120
    fakes.advance(60ms);
    EXPECT_EQ(fakes.stillFrames.requests.size(), 1u);

    // Another speed is another picture, at once.
    LivePreviewInputs faster = inputsAt(6.01);
    // At speed 3 the same playhead means 2 + 1.01 * 3 = 5.03 s, and 5.03 * 30 = 150.9 gives frame
    // 150.
    faster.clip = faster.clip.copyWith({.motion = {.speed = 3}});
    change(faster);
    ASSERT_EQ(fakes.stillFrames.requests.size(), 2u);
    EXPECT_EQ(fakes.stillFrames.requests[1].key, "c1_fwd_150_3");
}

TEST_F(LiveFramePreviewStateTest, RapidScrubsCollapseIntoOneRequest60msAfterTheLast) {
    start(inputsAt(6));
    change(inputsAt(6.5));
    fakes.advance(30ms);
    // This second scrub restarts the wait. After the next step 30 + 59 = 89 ms have passed since
    // the first one, and frame 150, which it pointed at, is still not requested.
    change(inputsAt(7));
    fakes.advance(59ms);
    EXPECT_EQ(fakes.stillFrames.requests.size(), 1u);
    fakes.advance(1ms);
    ASSERT_EQ(fakes.stillFrames.requests.size(), 2u);
    EXPECT_EQ(fakes.stillFrames.requests[1].key, "c1_fwd_180_2");  // source 6 s
}

TEST_F(LiveFramePreviewStateTest, AFrameOnDiskAlreadyIsShownWithoutTheDebounce) {
    start(inputsAt(6));  // frame 120, now cached
    change(inputsAt(7));
    fakes.advance(60ms);
    ASSERT_EQ(state->stillFramePath(), "/cache/c1_fwd_180_2.jpg");

    change(inputsAt(6));  // back over a cached frame: no wait
    EXPECT_EQ(state->stillFramePath(), "/cache/c1_fwd_120_2.jpg");
    // A pending debounced scrub to a new frame is overtaken, not run later.
    change(inputsAt(8));
    // Frame 240 is waiting for its debounce when the playhead returns to cached frame 180. Showing
    // 180 has to cancel that wait, or 240 would replace it 60 ms later. Cached frames still go
    // through the still frame service, so they count as requests.
    change(inputsAt(7));
    fakes.advance(60ms);
    EXPECT_EQ(state->stillFramePath(), "/cache/c1_fwd_180_2.jpg");
    ASSERT_EQ(fakes.stillFrames.requests.size(), 4u);                  // 120, 180, then both again
    EXPECT_EQ(fakes.stillFrames.requests.back().key, "c1_fwd_180_2");  // never 240
}

TEST_F(LiveFramePreviewStateTest, OnlyTheNewestStillFrameIsShown) {
    fakes.stillFrames.holdBack = true;
    start(inputsAt(6));
    change(inputsAt(7));
    fakes.advance(60ms);
    ASSERT_EQ(fakes.stillFrames.held.size(), 2u);
    // A newer request does not withdraw the older one, so both extractions finish here. The result
    // for frame 120 must be found outdated before it is decoded, which is why the decoder sees a
    // single file.
    fakes.stillFrames.finishAll();
    deliverResults();
    EXPECT_EQ(state->stillFramePath(), "/cache/c1_fwd_180_2.jpg");
    EXPECT_EQ(fakes.decoder.files, QStringList{"/cache/c1_fwd_180_2.jpg"});
}

TEST_F(LiveFramePreviewStateTest, AFailedExtractionLeavesThePictureAsItWas) {
    start(inputsAt(6));
    fakes.stillFrames.failing = true;
    change(inputsAt(7));
    fakes.advance(60ms);
    EXPECT_EQ(fakes.stillFrames.requests.size(), 2u);
    EXPECT_EQ(state->stillFramePath(), "/cache/c1_fwd_120_2.jpg");
}

TEST_F(LiveFramePreviewStateTest, AStillFrameThatFailedIsTriedAgainByTheNextRequest) {
    // A still frame can fail at two stages, when it is extracted and when the extracted file is
    // decoded; neither may leave the frame marked as done.
    for (const bool decodeFails : {false, true}) {
        test::FakePreviewServices local;
        (decodeFails ? local.decoder.failing : local.stillFrames.failing) = true;
        LiveFramePreviewState preview(local.services, inputsAt(6));
        preview.appear();
        deliverResults();
        EXPECT_TRUE(preview.stillFrame().isNull());

        // The same frame again (a refresh of the editor): asked for anew.
        local.stillFrames.failing = local.decoder.failing = false;
        LivePreviewInputs refreshed = inputsAt(6);
        // Only the revision differs, so the frame key stays c1_fwd_120_2. If the failed attempt
        // were remembered as the current frame, this would be taken for a scrub within one frame
        // and nothing would be requested.
        refreshed.previewRevision = 1;
        preview.setInputs(refreshed);
        local.advance(60ms);
        ASSERT_EQ(local.stillFrames.requests.size(), 2u) << decodeFails;
        EXPECT_EQ(preview.stillFramePath(), "/cache/c1_fwd_120_2.jpg");
    }
}

TEST_F(LiveFramePreviewStateTest, PausingWhereThePlaybackStartedShowsThatStillFrameAgain) {
    start(inputsAt(6));
    change(playingAt(6));
    fakes.streams.last()->offer(test::frame("s1"));
    fakes.advance(34ms);
    ASSERT_TRUE(state->isStreaming());

    // The preview has to drop the stream picture but remember which still frame it had, so that
    // the same key needs no second extraction.
    change(inputsAt(6));  // the frame shown before playback
    EXPECT_FALSE(state->isStreaming());
    EXPECT_EQ(test::frameName(state->stillFrame()), "/cache/c1_fwd_120_2.jpg");
    EXPECT_EQ(fakes.stillFrames.requests.size(), 1u);  // from the file already shown
}

TEST_F(LiveFramePreviewStateTest, PlayingStreamsTheRestOfTheClipAtItsSpeed) {
    start(inputsAt(6));
    change(playingAt(6));
    // The duration is counted in source seconds: from 4 s to the out-point at 10 s makes 6,
    // although at speed 2 they play in 3.
    ASSERT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(fakes.streams.requests[0], (FrameStreamRequest{.path = "/media/clip one.mp4",
                                                             .startSeconds = 4,
                                                             .durationSeconds = 6,
                                                             .frameRate = 30,
                                                             .maxDimension = 960,
                                                             .speed = 2}));
    fakes.streams.last()->offer(test::frame("s1"));
    fakes.advance(34ms);
    EXPECT_TRUE(state->isStreaming());
    EXPECT_EQ(test::frameName(state->streamImage()), "s1");
}

TEST_F(LiveFramePreviewStateTest, SmallSeeksKeepTheStreamAndJumpsRestartItDebounced) {
    start(playingAt(6));
    ASSERT_EQ(fakes.streams.requests.size(), 1u);
    // A move of 0.4 s is tolerated, while the 0.6 s from here to 7.0 is not, so the limit lies
    // between the two.
    change(playingAt(6.4));
    fakes.advance(100ms);
    EXPECT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(fakes.streams.alive(), 1);

    change(playingAt(7.0));  // 0.6 s on: the old stream stops at once
    EXPECT_EQ(fakes.streams.alive(), 0);
    // Stopping is immediate but starting waits, so dragging the playhead during playback does not
    // open a stream for each position it passes.
    fakes.advance(59ms);
    EXPECT_EQ(fakes.streams.requests.size(), 1u);
    fakes.advance(1ms);
    ASSERT_EQ(fakes.streams.requests.size(), 2u);
    EXPECT_EQ(fakes.streams.requests[1].startSeconds, 6);
    EXPECT_EQ(fakes.streams.alive(), 1);
}

TEST_F(LiveFramePreviewStateTest, APreloadedClipShowsItsFramesWhenReachedWithoutRestarting) {
    // The playhead is one second before the clip, where the mapping would give 0 s, outside the
    // trimmed range. The stream starts at the in-point, 2 s, instead.
    LivePreviewInputs ahead = inputsAt(4);
    ahead.preload = true;
    start(ahead);
    ASSERT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(fakes.streams.requests[0].startSeconds, 2);  // from the in-point
    fakes.streams.last()->offer(test::frame("p1") + test::frame("p2"));
    fakes.advance(500ms);
    EXPECT_FALSE(state->isStreaming());
    EXPECT_TRUE(fakes.stillFrames.requests.empty());

    // Second 5 is where the clip begins, so the preloaded stream already starts at the right
    // place. That p1 comes up, and not p2, shows that the 500 ms of waiting used up no frame.
    change(playingAt(5));
    deliverResults();
    EXPECT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(test::frameName(state->streamImage()), "p1");
}

TEST_F(LiveFramePreviewStateTest, AFrameDecodedAfterPausingIsDropped) {
    start(playingAt(6));
    fakes.decoder.holdBack = true;
    fakes.streams.last()->offer(test::frame("s1"));
    fakes.advance(34ms);
    // Paused while s1 decodes: the picture goes back to a still frame.
    change(inputsAt(6));
    // Two decodes are open, and the one for s1 ends first. If its result were still accepted,
    // isStreaming() would turn true again after the pause.
    EXPECT_TRUE(fakes.decoder.finishNext());  // s1
    EXPECT_TRUE(fakes.decoder.finishNext());  // the still frame
    deliverResults();
    EXPECT_FALSE(state->isStreaming());
    EXPECT_EQ(test::frameName(state->stillFrame()), "/cache/c1_fwd_120_2.jpg");
}

TEST_F(LiveFramePreviewStateTest, PausingBringsBackAStillFrameInPlaceOfTheStream) {
    start(playingAt(6));
    fakes.streams.last()->offer(test::frame("s1"));
    fakes.advance(34ms);
    ASSERT_TRUE(state->isStreaming());
    // Playback began without a still frame, so this pause has to extract one. No timer is moved
    // afterwards: the first still frame after a stream does not wait for the debounce.
    change(inputsAt(6));
    EXPECT_EQ(fakes.streams.alive(), 0);
    EXPECT_FALSE(state->isStreaming());
    EXPECT_EQ(state->stillFramePath(), "/cache/c1_fwd_120_2.jpg");
}

TEST_F(LiveFramePreviewStateTest, AReversedClipPlaysBackToItsInPointAndStopsThere) {
    LivePreviewInputs reversed = playingAt(6);
    // Reversed, the position counts down from the out-point: 10 - (6 - 5) * 2 = 8 s, less one
    // frame of 1/30 s, is 7.9667 s. The 5.9667 s left above the in-point fit into one segment, so
    // it starts exactly at 2 s.
    reversed.clip = reversed.clip.copyWith({.motion = {.reverse = true}});
    start(reversed);
    ASSERT_EQ(fakes.streams.requests.size(), 1u);
    // From 7.9667 s back to 2 s: the first segment is the 300 frames below it.
    EXPECT_NEAR(fakes.streams.requests[0].startSeconds, 2, 1e-9);
    EXPECT_NEAR(*fakes.streams.requests[0].durationSeconds, 5.966667, 1e-6);

    // 10 - (9 - 5) * 2 = 2 s is the in-point itself. The jump stops the old stream, and the sync
    // that runs 60 ms later must find nothing to start; the player remains, without a process.
    reversed.timelineSeconds = 9;  // at the in-point: nothing left
    change(reversed);
    fakes.advance(60ms);
    EXPECT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(fakes.streams.alive(), 0);
    ASSERT_NE(state->player(), nullptr);
    EXPECT_FALSE(state->player()->hasProcess());
}

TEST_F(LiveFramePreviewStateTest, StreamsRunAt12To30FramesPerSecond) {
    // The stream follows the source rate but is held between 12 and 30: 60 comes down to 30, 8
    // goes up to 12 and 24 passes unchanged.
    for (const auto& [source, stream] : {std::pair{60.0, 30.0}, {8.0, 12.0}, {24.0, 24.0}}) {
        test::FakePreviewServices local;
        LivePreviewInputs inputs = playingAt(6);
        inputs.clip = inputs.clip.copyWith({.sourceFrameRate = source});
        LiveFramePreviewState preview(local.services, inputs);
        preview.appear();
        ASSERT_EQ(local.streams.requests.size(), 1u);
        EXPECT_EQ(local.streams.requests[0].frameRate, stream) << source;
    }
}

TEST_F(LiveFramePreviewStateTest, GoingAwayStopsTheStreamAndAPendingSync) {
    start(playingAt(6));
    change(playingAt(8));  // a jump: a sync is pending
    // The jump has left a restart waiting on a timer. Destroying the preview must cancel it, since
    // a timer firing later would call into an object that no longer exists.
    state.reset();
    EXPECT_EQ(fakes.streams.alive(), 0);
    EXPECT_EQ(fakes.timers.pendingTimers(), 0u);
}

}  // namespace
}  // namespace orvella
