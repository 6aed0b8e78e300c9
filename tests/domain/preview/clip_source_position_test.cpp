#include "domain/preview/clip_source_position.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Trimmed 2–10 s, at speed 2, starting at 5 s on the timeline (4 s long).
TimelineClip trimmedClip(bool reverse = false, double frameRate = 30) {
    TimelineClip clip;
    clip.id = "c1";
    clip.path = "/media/a.mp4";
    clip.timelineStartSeconds = 5;
    clip.trimStartSeconds = 2;
    clip.trimEndSeconds = 10;
    clip.sourceFrameRate = frameRate;
    return clip.copyWith({.motion = {.speed = 2, .reverse = reverse}});
}

TEST(ClipSourcePositionTest, SourceSecondsFollowThePlayheadWithinTheTrim) {
    struct Case {
        bool reverse;
        double playhead;
        double source;
    };
    for (const Case& c : {
             Case{false, 6, 4},        // 1 s into the clip at speed 2
             Case{false, 20, 10},      // past the end: the out-point
             Case{false, 0, 2},        // before the start: the in-point
             Case{false, 7.5, 7},      //
             Case{true, 5, 9.966667},  // the last whole frame before the out-point
             Case{true, 6, 7.966667},  //
             Case{true, 9, 2},         // the end of a reversed clip is its in-point
             Case{true, 30, 2},        //
         }) {
        EXPECT_NEAR(ClipSourcePosition(trimmedClip(c.reverse), c.playhead).sourceSeconds(),
                    c.source, 1e-6)
            << (c.reverse ? "reverse at " : "forward at ") << c.playhead;
    }
}

TEST(ClipSourcePositionTest, SpeedAndFrameRatesAreKeptInRange) {
    struct Case {
        double speed;
        double frameRate;
        double clampedSpeed;
        double stillRate;
        double streamRate;
    };
    for (const Case& c : {Case{2, 60, 2, 60, 30}, Case{2, 8, 2, 8, 12}, Case{0.01, 0.5, 0.1, 1, 12},
                          Case{500, 240, 100, 120, 30}, Case{1, 25, 1, 25, 25}}) {
        TimelineClip clip =
            trimmedClip().copyWith({.sourceFrameRate = c.frameRate, .motion = {.speed = c.speed}});
        EXPECT_EQ(ClipSourcePosition::speedOf(clip), c.clampedSpeed);
        EXPECT_EQ(ClipSourcePosition::stillFrameRateOf(clip), c.stillRate);
        EXPECT_EQ(ClipSourcePosition::streamFrameRateOf(clip), c.streamRate);
        EXPECT_EQ(ClipSourcePosition(clip, 5).stream().frameRate, c.streamRate);
    }
}

TEST(ClipSourcePositionTest, StillFrameIsTheFrameUnderThePlayhead) {
    const ClipSourcePosition position(trimmedClip(), 6.01);  // source 4.02 s
    EXPECT_EQ(position.stillFrameIndex(), 120);
    // ffmpeg gives the first frame starting at or after the seek point: the
    // middle of frame 119 lies safely between the two starts.
    EXPECT_DOUBLE_EQ(position.stillFrameSeekSeconds(), 119.5 / 30);
    EXPECT_EQ(ClipSourcePosition(trimmedClip(), 5).stillFrameSeekSeconds(), 2 - 0.5 / 30);
    // Frame 0 of a file is sought at 0, not before it.
    const TimelineClip fromStart = trimmedClip().copyWith({.trimStartSeconds = 0});
    EXPECT_EQ(ClipSourcePosition(fromStart, 5).stillFrameSeekSeconds(), 0.0);
    // Moving within the same source frame keeps the index.
    EXPECT_EQ(ClipSourcePosition(trimmedClip(), 6.015).stillFrameIndex(), 120);
    EXPECT_EQ(ClipSourcePosition(trimmedClip(), 6.02).stillFrameIndex(), 121);
}

TEST(ClipSourcePositionTest, StreamsPlayWhatIsLeftInTheClipsDirection) {
    using Direction = LivePreviewStream::Direction;
    const LivePreviewStream forward = ClipSourcePosition(trimmedClip(), 6).stream();
    EXPECT_EQ(forward, (LivePreviewStream{.direction = Direction::forward,
                                          .sourceSeconds = 4,
                                          .durationSeconds = 6,
                                          .speed = 2,
                                          .frameRate = 30}));

    const LivePreviewStream reverse = ClipSourcePosition(trimmedClip(true), 6).stream();
    EXPECT_EQ(reverse.direction, Direction::reverse);
    EXPECT_NEAR(reverse.sourceSeconds, 7.966667, 1e-6);
    EXPECT_EQ(reverse.floorSeconds, 2);
    EXPECT_EQ(reverse.speed, 2);

    // Nothing left: a forward clip at its out-point, a reversed one at its in-point.
    EXPECT_EQ(ClipSourcePosition(trimmedClip(), 9).stream().direction, Direction::none);
    EXPECT_EQ(ClipSourcePosition(trimmedClip(true), 9).stream().direction, Direction::none);
}

}  // namespace
}  // namespace orvella
