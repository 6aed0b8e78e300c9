/*
 * Checks that a clip can be cut only where more than 0.1 s remains on either side, and that the
 * second half takes over where the first ends, on the timeline and in the source.
 */
#include "domain/editing/clip_split.h"

#include <gtest/gtest.h>

#include "support/editor_test_clips.h"

namespace orvella {
namespace {

TEST(ClipSplitTest, NeedsMoreThanATenthOfASecondOnBothSides) {
    const TimelineClip clip = test::clipAt("c", 2, 4);  // 2-6
    EXPECT_FALSE(ClipSplit::possible(clip, 2.05));
    // The limit itself is refused. In doubles 2.1 - 2 comes out just above 0.1, so comparing that
    // difference would allow this cut, while 2 + 0.1 equals 2.1.
    EXPECT_FALSE(ClipSplit::possible(clip, 2.1));
    EXPECT_TRUE(ClipSplit::possible(clip, 2.11));
    EXPECT_TRUE(ClipSplit::possible(clip, 5.89));
    EXPECT_FALSE(ClipSplit::possible(clip, 5.95));
    EXPECT_FALSE(ClipSplit::possible(clip, 8));
}

TEST(ClipSplitTest, CutsTheSourceAtTheSpeed) {
    TimelineClip clip = test::clipAt("c", 1, 10);
    clip.trimStartSeconds = 2;
    clip.trimEndSeconds = 12;
    clip.motion.speed = 2;  // 5 s on the timeline: 1-6
    clip.locked = true;
    clip.transition = TimelineTransition::dissolve;

    const ClipSplit halves = ClipSplit::at(clip, 4, "second");
    // Comparing whole clips also shows that the first half keeps the lock and the dissolve.
    EXPECT_EQ(halves.first, clip.copyWith({.trimEndSeconds = 8}));
    EXPECT_EQ(halves.second.id, "second");
    EXPECT_EQ(halves.second.timelineStartSeconds, 4);
    EXPECT_EQ(halves.second.trimStartSeconds, 8);  // 2 + 3 s x 2
    EXPECT_EQ(halves.second.trimEndSeconds, 12);
    EXPECT_EQ(halves.second.transition, TimelineTransition::cut);
    EXPECT_FALSE(halves.second.locked);
    EXPECT_EQ(halves.first.endSeconds(), halves.second.timelineStartSeconds);
}

}  // namespace
}  // namespace orvella
