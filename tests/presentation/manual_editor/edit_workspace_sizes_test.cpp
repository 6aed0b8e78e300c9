/*
 * Checks that a panel's stored size is only a wish: the shown size is worked out on each call from
 * the stored value and the space passed in, so an out-of-range value can be stored and is clamped
 * when read.
 */
#include "presentation/manual_editor_screen/edit_workspace_sizes.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(EditWorkspaceSizesTest, TheMediaBinLeavesRoomForTheInspectorAndTheCanvas) {
    EditWorkspaceSizes sizes;
    EXPECT_EQ(sizes.shownMediaBinWidth(1400), 270);
    EXPECT_EQ(sizes.shownInspectorWidth(1400), 320);
    sizes.mediaBinWidth = 5000;
    // 1400 less 720 and the inspector's minimum of 240 leaves 440 for the canvas.
    EXPECT_EQ(sizes.shownMediaBinWidth(1400), 720);
    EXPECT_EQ(sizes.shownInspectorWidth(1400), 240);
    sizes.mediaBinWidth = -300;
    EXPECT_EQ(sizes.shownMediaBinWidth(1400), 180);
    // Too little room for anything: the minimums win.
    EXPECT_EQ(sizes.shownMediaBinWidth(500), 180);
    EXPECT_EQ(sizes.shownInspectorWidth(500), 240);
}

TEST(EditWorkspaceSizesTest, TheTimelineLeavesTwoHundredFiftyPixelsAboveIt) {
    EditWorkspaceSizes sizes;
    EXPECT_EQ(sizes.shownTimelineHeight(700), 250);
    sizes.timelineHeight = 2000;
    // 700 - 250 = 450; for 300 the same sum gives 50, so the minimum of 150 is shown instead.
    EXPECT_EQ(sizes.shownTimelineHeight(700), 450);
    sizes.timelineHeight = 10;
    EXPECT_EQ(sizes.shownTimelineHeight(700), 150);
    EXPECT_EQ(sizes.shownTimelineHeight(300), 150);
}

}  // namespace
}  // namespace orvella
