/*
 * Checks the rules that decide where clips land on the timeline. A requested start can be snapped
 * to nearby edges or to the playhead, and a separate step moves a clip off others on its track.
 * Trimming can ripple later clips on the same track, which edits the list in place and reports
 * whether anything moved. A dropped transition looks for a clip to attach to and gives the start
 * that clip should have. The tables hold one situation per row, with the expected position worked
 * out from the clips in the fixture.
 */
#include "domain/editing/timeline_placement.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/editor_test_clips.h"

namespace orvella {
namespace {

using test::clipAt;
using Type = TimelineClipType;

TEST(TimelinePlacementTest, DurationIsAtLeastTenSecondsAndTwoBeyondTheLastEnd) {
    EXPECT_EQ(timelineDuration({}), 10);
    EXPECT_EQ(timelineDuration({clipAt("a", 0, 12)}), 14);
    // A disabled clip still counts towards the length: it ends at 25, and 2 more gives 27.
    TimelineClip disabled = clipAt("b", 20, 5);
    disabled.enabled = false;
    EXPECT_EQ(timelineDuration({clipAt("a", 0, 12), disabled}), 27);
}

TEST(TimelinePlacementTest, NewClipsGoOnTheTopmostTrackOfTheirKind) {
    const TimelineClipList clips{
        clipAt("v", 0, 8, Type::video, 2), clipAt("a", 0, 8, Type::audio, 1),
        clipAt("v2", 8, 4, Type::video, 2), clipAt("v3", 0, 30, Type::video, 0)};
    // The result is the highest track index the kind already uses, whatever the order in the list;
    // a kind with no clips gets 0.
    EXPECT_EQ(defaultTrackIndex(clips, Type::video), 2);
    EXPECT_EQ(defaultTrackIndex(clips, Type::audio), 1);
    EXPECT_EQ(defaultTrackIndex(clips, Type::text), 0);
    // Track 2 holds clips ending at 8 and at 12, so the next start is 12. Track 1 has no video,
    // the audio clip there does not count, and the start is 0.
    EXPECT_EQ(nextVideoClipStart(clips, 2), 12);
    EXPECT_EQ(nextVideoClipStart(clips, 1), 0);
}

struct SnapCase {
    const char* name;
    double requested;
    double playhead;
    double expected;
};

class SnappingTest : public ::testing::TestWithParam<SnapCase> {};

// "other" ends at 10; the moving clip is 4 s long, so it would end where
// "later" (at 20) begins when starting at 16.
TEST_P(SnappingTest, SnapsWithinAThirdOfASecond) {
    // The audio clip ends at 13.2, close enough to pull a start of 13.0 if its kind were not
    // checked.
    const TimelineClipList clips{clipAt("other", 5, 5), clipAt("moving", 30, 4),
                                 clipAt("later", 20, 3), clipAt("sound", 0, 13.2, Type::audio)};
    const auto& c = GetParam();
    EXPECT_NEAR(snappedTimelineStart(clips, clips[1], c.requested, c.playhead), c.expected, 1e-9)
        << c.name;
}

// A playhead of 40 is out of reach of the starts requested here, so those rows test clip edges and
// zero alone. Ending where a clip begins: a start of 15.8 gives an end of 19.8, which is 0.2 s
// from 20, so the start becomes 20 - 4 = 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnappingTest,
    ::testing::Values(SnapCase{"0.3 s after an end snaps to it", 10.3, 40, 10},
                      SnapCase{"0.4 s after an end stays", 10.4, 40, 10.4},
                      SnapCase{"ending where a clip begins", 15.8, 40, 16},
                      SnapCase{"to the start of the timeline", 0.2, 40, 0},
                      SnapCase{"to the playhead", 33.1, 33.3, 33.3},
                      // The playhead at 10.5 and the end at 10 are both 0.25 s
                      // away: the later candidate (the end) wins.
                      SnapCase{"a later candidate wins a tie", 10.25, 10.5, 10},
                      SnapCase{"clips of another kind are ignored", 13.0, 40, 13.0}));

struct OverlapCase {
    const char* name;
    double requested;
    double expected;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// On the track: "left" 1-5, "block" 8-12 and "next" 12-14; the moving clip is
// 3 s long; "above" (7-10) is on another track.
TEST_P(OverlapTest, KeepsTheClipOffItsTrack) {
    const TimelineClipList clips{clipAt("left", 1, 4), clipAt("block", 8, 4), clipAt("next", 12, 2),
                                 clipAt("moving", 20, 3), clipAt("above", 7, 3, Type::video, 1)};
    const auto& c = GetParam();
    EXPECT_NEAR(resolveTrackOverlap(clips, clips[3], c.requested), c.expected, 1e-9) << c.name;
}

// The side is chosen by comparing centres, and the new place is tested again. From 9.5 the clip's
// centre is 11, right of the block's 10, so it goes to 12; there it covers "next", whose centre 13
// is left of 13.5, so it goes on to 14. From 0.5 the place before "left" would be 1 - 3 = -2, so
// it goes after, to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"centre right of the other's goes after it", 12.6, 14},
                      OverlapCase{"centre left of it goes before it", 7.5, 5},
                      OverlapCase{"steps over the next clip too", 9.5, 14},
                      OverlapCase{"before would be negative: after it", 0.5, 5},
                      OverlapCase{"a free place is kept", 16, 16},
                      OverlapCase{"touching ends do not overlap", 5, 5},
                      OverlapCase{"clamped to the timeline", 4000, 3600}));

TEST(TimelinePlacementTest, OverlapGivesUpAfterEightClips) {
    TimelineClipList clips;
    for (int i = 0; i < 10; ++i) {
        clips.push_back(clipAt("c" + std::to_string(i), i * 2.0, 2));
    }
    // The clips lie end to end, 0-2, 2-4 and so on, and a clip of 3 s fits nowhere between them.
    // From 1 the rounds give 2, 4, 6 and so on up to 16.
    clips.push_back(clipAt("moving", 50, 3));
    // Each round steps past one clip; after eight it still overlaps the ninth.
    EXPECT_NEAR(resolveTrackOverlap(clips, clips.back(), 1), 16, 1e-9);
}

TEST(TimelinePlacementTest, RippleMovesFollowersOfTheOldEnd) {
    const TimelineClipList clips{clipAt("trimmed", 0, 6), clipAt("next", 6.05, 2),
                                 clipAt("after", 9, 2), clipAt("before", 0, 0.5),
                                 clipAt("other", 6, 2, Type::video, 1)};
    TimelineClipList shortened = clips;
    // The last two arguments are the old and the new end, so followers shift by 4 - 6 = -2. "next"
    // begins 0.05 s after the old end and still counts as attached, and "after" moves along with
    // it although there is a gap between them.
    ASSERT_TRUE(
        rippleFollowersFromBoundary(shortened, clips[0].copyWith({.trimEndSeconds = 4}), 6, 4));
    EXPECT_NEAR(shortened[1].timelineStartSeconds, 4.05, 1e-9);
    EXPECT_NEAR(shortened[2].timelineStartSeconds, 7, 1e-9);
    EXPECT_EQ(shortened[3], clips[3]);  // before the boundary
    EXPECT_EQ(shortened[4], clips[4]);  // another track

    // Lengthening pushes them the other way; a big pull stops at 0.
    TimelineClipList pulled = clips;
    // The shift is -10, which would put "next" at -3.95.
    ASSERT_TRUE(rippleFollowersFromBoundary(pulled, clips[0], 6, -4));
    EXPECT_EQ(pulled[1].timelineStartSeconds, 0);
}

TEST(TimelinePlacementTest, RippleNeedsAClipAtTheOldEnd) {
    const TimelineClipList clips{clipAt("trimmed", 0, 6), clipAt("gap", 7, 2)};
    TimelineClipList copy = clips;
    EXPECT_FALSE(rippleFollowersFromBoundary(copy, clips[0], 6, 4));
    // A clip does begin at 7, so here it is the tiny shift of 0.0005 s that makes the call refuse.
    // A refusal must leave the list untouched.
    EXPECT_FALSE(rippleFollowersFromBoundary(copy, clips[0], 7, 7.0005));
    EXPECT_EQ(copy, clips);
}

struct TransitionCase {
    const char* name;
    TimelineClipList clips;
    int track;
    double seconds;
    // Index into clips, or empty when no clip takes the transition; newStart is then not checked.
    std::optional<std::size_t> target;
    double newStart;
};

class TransitionDropTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionDropTest, FindsTheClipAndItsStart) {
    const auto& c = GetParam();
    const auto drop = transitionDropTarget(c.clips, c.track, c.seconds);
    // This has to stop the test on a mismatch, because the block below dereferences the expected
    // target as soon as a drop was found.
    ASSERT_EQ(drop.has_value(), c.target.has_value()) << c.name;
    if (drop) {
        EXPECT_EQ(drop->targetIndex, *c.target) << c.name;
        EXPECT_NEAR(drop->newStartSeconds, c.newStart, 1e-9) << c.name;
    }
}

TimelineClip locked(TimelineClip clip) {
    clip.locked = true;
    return clip;
}

// The drop point picks the clip whose start is nearest among the unlocked clips of the track; at 8
// the starts 6 and 10 are both 2 s away and the earlier wins. The start then moves to a
// neighbour's end if that is at most 0.5 s off: 5.3 and 4.6 both become 5, while 5.6 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionDropTest,
    ::testing::Values(
        TransitionCase{"a clip at 0 never takes one", {clipAt("a", 0, 5)}, 0, 1, {}, 0},
        TransitionCase{"abuts the clip ending 0.3 s before",
                       {clipAt("a", 0, 5), clipAt("b", 5.3, 3.7)},
                       0,
                       2,
                       1,
                       5},
        TransitionCase{
            "a gap over 0.5 s stays", {clipAt("a", 0, 5), clipAt("b", 5.6, 3)}, 0, 2, 1, 5.6},
        TransitionCase{"an overlap up to 0.5 s is pulled back",
                       {clipAt("a", 0, 5), clipAt("b", 4.6, 3)},
                       0,
                       9,
                       1,
                       5},
        TransitionCase{"predecessor on another track counts",
                       {clipAt("up", 0, 4, Type::video, 1), clipAt("b", 4.2, 3)},
                       0,
                       4,
                       1,
                       4},
        TransitionCase{"nearest start; earlier on a tie",
                       {clipAt("a", 2, 1), clipAt("b", 6, 1), clipAt("c", 10, 1)},
                       0,
                       8,
                       1,
                       6},
        TransitionCase{"locked clips are skipped",
                       {clipAt("a", 0, 5), locked(clipAt("b", 5, 2)), clipAt("c", 9, 2)},
                       0,
                       5,
                       2,
                       9},
        TransitionCase{"other tracks and kinds are not targets",
                       {clipAt("t", 3, 2, Type::text), clipAt("u", 3, 2, Type::video, 1)},
                       0,
                       3,
                       {},
                       0}));

}  // namespace
}  // namespace orvella
