/*
 * Checks the geometry of a guided tour step: a hole over the highlighted control, a card placed
 * near it and four panels that cover the rest of the window. The placement table passes a window
 * size, an optional hole and a card height to tourLayout and compares the resulting hole and card.
 * The panel test uses areas and shared edges to show that hole and panels fill the window. The
 * last test covers tourHoleAround, which makes the hole from a control's rectangle.
 */
#include "domain/onboarding/tour_layout.h"

#include <cctype>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

struct PlacementCase {
    const char* what;
    int width;
    int height;
    std::optional<TourRect> hole;
    TourRect expectedHole;
    int cardLeft;
    int cardTop;
    int cardWidth;
    // Rows that leave this at 0 are laid out as if the card were 192 high. In "near the bottom"
    // the top is 700 - 18 - 192 = 490, whereas a card of 250 above a hole at 600 gets 600 - 18 -
    // 250 = 332.
    int cardHeight = 0;
};

class TourPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TourPlacementTest, PlacesTheHoleAndTheCard) {
    const PlacementCase& c = GetParam();
    const TourLayout layout = tourLayout(c.width, c.height, c.hole, c.cardHeight);
    EXPECT_EQ(layout.hole, c.expectedHole);
    EXPECT_EQ(layout.cardLeft, c.cardLeft);
    EXPECT_EQ(layout.cardTop, c.cardTop);
    EXPECT_EQ(layout.cardWidth, c.cardWidth);
}

// The card is centred on the hole and then kept 16 from the sides: in "below" its left is 300 +
// 100 - 205 = 195, and at the right edge it is held at 1000 - 16 - 410 = 574. Below the hole the
// gap is 18, so its top is 150 + 18 = 168. With 229 below, the place above would be 200 - 18 - 192
// = -10, which is raised to 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, TourPlacementTest,
    ::testing::Values(
        // Room below: under the target, centred on it.
        PlacementCase{
            "below", 1000, 800, TourRect{300, 100, 200, 50}, {300, 100, 200, 50}, 195, 168, 410},
        // Less than 230 below: above the target.
        PlacementCase{"near the bottom",
                      1000,
                      800,
                      TourRect{300, 700, 200, 50},
                      {300, 700, 200, 50},
                      195,
                      490,
                      410},
        // 230 exactly still fits below, 229 does not.
        PlacementCase{"230 below",
                      1000,
                      500,
                      TourRect{300, 200, 200, 70},
                      {300, 200, 200, 70},
                      195,
                      288,
                      410},
        PlacementCase{
            "229 below", 1000, 500, TourRect{300, 200, 200, 71}, {300, 200, 200, 71}, 195, 16, 410},
        // A tall target filling the top: the card stays 16 from the top.
        PlacementCase{
            "at the top", 1000, 250, TourRect{300, 0, 200, 40}, {300, 0, 200, 40}, 195, 16, 410},
        // Narrow window: 268 wide, 16 from the left.
        PlacementCase{
            "W = 300", 300, 600, TourRect{50, 100, 100, 40}, {50, 100, 100, 40}, 16, 158, 268},
        // At the right edge the card keeps 16 from it.
        PlacementCase{"right edge",
                      1000,
                      800,
                      TourRect{900, 100, 100, 40},
                      {900, 100, 100, 40},
                      574,
                      158,
                      410},
        // Before the first measurement: a 160 x 64 hole in the middle.
        PlacementCase{"placeholder", 1000, 800, std::nullopt, {420, 368, 160, 64}, 295, 450, 410},
        // A card taller than 192 keeps 18 from the target above it and
        // needs room for itself below.
        PlacementCase{"tall card above",
                      1000,
                      800,
                      TourRect{300, 600, 200, 50},
                      {300, 600, 200, 50},
                      195,
                      332,
                      410,
                      250},
        PlacementCase{"tall card below",
                      1000,
                      800,
                      TourRect{300, 100, 200, 50},
                      {300, 100, 200, 50},
                      195,
                      168,
                      410,
                      250},
        PlacementCase{"tall card short of room",
                      1000,
                      500,
                      TourRect{300, 100, 200, 120},
                      {300, 100, 200, 120},
                      195,
                      16,
                      410,
                      250},
        // A hole reaching outside the overlay is clipped to it.
        PlacementCase{
            "clipped", 1000, 800, TourRect{-8, -8, 120, 60}, {0, 0, 112, 52}, 16, 70, 410}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so other
        // characters are replaced: "W = 300" becomes "W___300". Two rows whose texts end up the
        // same would clash, since names must be unique within the suite.
        std::string name;
        for (const char ch : std::string(param.param.what)) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char may hold.
            name += std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
        }
        return name;
    });

struct PanelCase {
    const char* what;
    TourRect hole;
    // True in these four members means that the panel on that side must have an area.
    bool above;
    bool left;
    bool right;
    bool below;
};

// The four panels cover exactly what lies outside the hole; those with no
// area are not there.
TEST(TourPanels, CoverEverythingButTheHole) {
    constexpr int kW = 800;
    constexpr int kH = 600;
    const PanelCase cases[] = {
        {"inside", {100, 100, 200, 50}, true, true, true, true},
        {"touching the left edge", {0, 100, 200, 50}, true, false, true, true},
        {"past the left edge", {-8, 100, 200, 50}, true, false, true, true},
        {"at the top", {100, 0, 200, 50}, false, true, true, true},
        {"full width at the bottom", {0, 500, 800, 100}, true, false, false, false},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TourLayout layout = tourLayout(kW, kH, c.hole);
        EXPECT_EQ(!layout.above.isEmpty(), c.above);
        EXPECT_EQ(!layout.left.isEmpty(), c.left);
        EXPECT_EQ(!layout.right.isEmpty(), c.right);
        EXPECT_EQ(!layout.below.isEmpty(), c.below);
        // Starts from the hole as the layout returns it, not as the row gives it: a hole at -8
        // with a width of 200 counts only for the 192 that lie inside the window.
        long covered = static_cast<long>(layout.hole.width) * layout.hole.height;
        for (const TourRect& panel : {layout.above, layout.left, layout.right, layout.below}) {
            if (!panel.isEmpty()) {
                covered += static_cast<long>(panel.width) * panel.height;
            }
        }
        // The area must come to 800 * 600 = 480000. For the hole at the bottom that is 80000 plus
        // 400000 for the panel above. The sum alone could hide an overlap that makes up for a gap,
        // so the shared edges are checked as well.
        EXPECT_EQ(covered, static_cast<long>(kW) * kH);
        // These edges must also match for panels without an area, so an empty panel still needs
        // proper coordinates: with the hole at the left edge, the left panel has to end at 0.
        EXPECT_EQ(layout.left.right(), layout.hole.left);
        EXPECT_EQ(layout.right.left, layout.hole.right());
        EXPECT_EQ(layout.above.bottom(), layout.hole.top);
        EXPECT_EQ(layout.below.top, layout.hole.bottom());
    }
}

TEST(TourPanels, TheHoleIsTheControlGrownByEight) {
    // Position moves by 8 and size grows by twice that: 40 - 8 = 32 and 100 + 16 = 116.
    EXPECT_EQ(tourHoleAround({40, 50, 100, 30}), (TourRect{32, 42, 116, 46}));
}

}  // namespace
}  // namespace orvella
