/*
 * Moves the in-point or the out-point of a clip by some seconds and checks where the limits stop
 * it. Trimming the start shifts the timeline start and the in-point by the same amount, so the
 * clip's end stays put; trimming the end changes the out-point alone. Track numbers are clamped on
 * their own.
 */
#include "domain/editing/clip_trim.h"

#include <optional>

#include <gtest/gtest.h>

#include "support/editor_test_clips.h"

namespace orvella {
namespace {

// A clip at `start` on the timeline showing `in`-`out` of its source.
TimelineClip trimmed(double start, double in, double out,
                     std::optional<double> source = std::nullopt) {
    TimelineClip clip = test::clipAt("c", start, out - in);
    clip.trimStartSeconds = in;
    clip.trimEndSeconds = out;
    clip.sourceDurationSeconds = source;
    return clip;
}

struct StartCase {
    const char* name;
    TimelineClip clip;
    double delta;
    double start, in;  // expected
};

TEST(ClipTrimTest, TheStartMovesWithTheInPointWithinTheClipAndZero) {
    // Going back, the tighter limit wins. From start 2 and in-point 1, a delta of -10 takes only 1
    // s, giving 1 and 0; from 0.5 and 3 it takes 0.5 s, giving 0 and 2.5. A clip of 0.05 s has no
    // tenth to leave, so it stays as it is.
    const StartCase cases[] = {
        {"later", trimmed(2, 1, 7), 1.5, 3.5, 2.5},
        {"earlier", trimmed(2, 1, 7), -0.5, 1.5, 0.5},
        {"back to the source's start", trimmed(2, 1, 7), -10, 1, 0},
        {"back to the timeline's start", trimmed(0.5, 3, 7), -10, 0, 2.5},
        {"past the end leaves a tenth", trimmed(2, 1, 7), 100, 7.9, 6.9},
        {"a clip of a tenth stays", trimmed(2, 1, 1.1), 0.5, 2, 1},
        {"too short, at zero: not earlier", trimmed(0, 0, 0.05), -0.5, 0, 0},
        {"too short, at zero: not later", trimmed(0, 0, 0.05), 0.5, 0, 0},
    };
    for (const StartCase& c : cases) {
        const TimelineClip out = ClipTrim::start(c.clip, c.delta);
        EXPECT_NEAR(out.timelineStartSeconds, c.start, 1e-9) << c.name;
        EXPECT_NEAR(out.trimStartSeconds, c.in, 1e-9) << c.name;
        EXPECT_EQ(out.trimEndSeconds, c.clip.trimEndSeconds) << c.name;
    }
}

struct EndCase {
    const char* name;
    TimelineClip clip;
    double delta;
    double out;  // expected
};

TEST(ClipTrimTest, TheEndStaysATenthPastTheInPointAndWithinTheSource) {
    // The minimum length outranks the source's length: a source of 0 s still gives an out-point of
    // 0.1.
    const EndCase cases[] = {
        {"shorter", trimmed(2, 1, 7), -2, 5},
        {"longer", trimmed(2, 1, 7, 20), 3, 10},
        {"up to the known source's end", trimmed(2, 1, 7, 9), 5, 9},
        {"an unknown source lasts an hour", trimmed(2, 1, 7), 5000, 3600},
        {"not before a tenth past the in-point", trimmed(2, 1, 7), -100, 1.1},
        {"a source said to be empty still gives a tenth", trimmed(0, 0, 0.1, 0), 5, 0.1},
    };
    for (const EndCase& c : cases) {
        const TimelineClip out = ClipTrim::end(c.clip, c.delta);
        EXPECT_NEAR(out.trimEndSeconds, c.out, 1e-9) << c.name;
        // With the old out-point put back the clip must equal the original, so a change to another
        // field would show here.
        EXPECT_EQ(out.copyWith({.trimEndSeconds = c.clip.trimEndSeconds}), c.clip) << c.name;
    }
}

TEST(ClipTrimTest, TracksRunFromZeroToFive) {
    EXPECT_EQ(ClipTrim::trackIndex(-1), 0);
    EXPECT_EQ(ClipTrim::trackIndex(3), 3);
    EXPECT_EQ(ClipTrim::trackIndex(5), 5);
    EXPECT_EQ(ClipTrim::trackIndex(6), 5);
}

}  // namespace
}  // namespace orvella
