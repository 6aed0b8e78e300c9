/*
 * Checks the brand marks first as numbers and then as pixels. The geometry tests call the compute
 * functions with fixed sizes and compare the results with proportions of those sizes. The pixel
 * tests sample painted images at points worked out from the same proportions and expect exact
 * colours, so the points have to lie well inside the shapes, away from blended edges. The widget
 * tests also ask Qt's accessibility interface what assistive tools are told about the logo and the
 * signature.
 */
#include <cmath>

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "presentation/shared/brand_logo.h"
#include "presentation/shared/brand_wordmark.h"
#include "presentation/shared/studio_signature.h"
#include "support/themed_test_environment.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

// Qt draws arcs as Bézier curves, exact to a few thousandths of a pixel.
void expectPoint(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
}

TEST(BrandLogoTest, GeometryUsesTheShorterSideAndStaysCentred) {
    // The second argument is the width of the letter. It only moves the box's left edge, to 50 -
    // 20 / 2 = 40; the height and the stroke come from the side of 60.
    const BrandLogoGeometry g = BrandLogoGeometry::compute({100, 60}, 20);
    EXPECT_DOUBLE_EQ(g.side, 60);
    expectPoint(g.centre, {50, 30});
    EXPECT_DOUBLE_EQ(g.ringRadius, 0.38 * 60);
    EXPECT_DOUBLE_EQ(g.strokeWidth, 0.13 * 60);
    EXPECT_DOUBLE_EQ(g.letterSize, 0.48 * 60);
    // Centred horizontally; its top 0.035 s below a centred box.
    EXPECT_DOUBLE_EQ(g.letterBox.left(), 50 - 10);
    // A centred box 28.8 high would start at 30 - 14.4 = 15.6; the extra 2.1 moves it to 17.7.
    EXPECT_DOUBLE_EQ(g.letterBox.top(), 30 - 0.24 * 60 + 0.035 * 60);
    EXPECT_DOUBLE_EQ(g.letterBox.height(), 0.48 * 60);
}

TEST(BrandLogoTest, RingRunsClockwiseFromItsStartAndOpensToTheLeft) {
    const BrandLogoGeometry g = BrandLogoGeometry::compute({100, 60}, 20);
    const QPainterPath ring = g.ringPath();
    const double r = g.ringRadius;
    // With r = 22.8 the ring starts near (31.1, 17.3), upper left, and the next check has it end
    // near (31.7, 43.6), lower left. The opening lies between these two points.
    expectPoint(ring.pointAtPercent(0), {50 + r * std::cos(-2.55), 30 + r * std::sin(-2.55)});
    expectPoint(ring.pointAtPercent(1), {50 + r * std::cos(2.5), 30 + r * std::sin(2.5)});
    // Increasing angle turns clockwise on screen (y down): past the top first.
    EXPECT_LT(ring.pointAtPercent(0.1).y(), ring.pointAtPercent(0).y());
    // The ring reaches the top, right and bottom of its circle but not the left.
    const QRectF bounds = ring.boundingRect();
    EXPECT_NEAR(bounds.top(), 30 - r, 0.05);
    EXPECT_NEAR(bounds.right(), 50 + r, 0.05);
    EXPECT_NEAR(bounds.bottom(), 30 + r, 0.05);
    // The leftmost point is the start of the ring, not its end: -2.55 is nearer to a half turn
    // than 2.5, so its cosine is the more negative (-0.830 against -0.801).
    EXPECT_NEAR(bounds.left(), 50 + r * std::cos(-2.55), 0.05);
}

TEST(BrandLogoTest, PaintedLogoHasTheArcOnTheRightAndTheGapOnTheLeft) {
    const StudioTheme light = StudioTheme::light();
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintBrandLogo(painter, QRectF(0, 0, 100, 60), light.accent, light.ink);
    painter.end();
    const double r = 0.38 * 60;
    // The stroke is 7.8 wide and centred on the radius of 22.8, so it covers 18.9 to 26.7 from the
    // centre. Pixel 72 lies well within that, which is why an exact colour can be expected despite
    // smoothed edges.
    EXPECT_EQ(image.pixelColor(static_cast<int>(50 + r), 30), light.accent);
    EXPECT_EQ(image.pixelColor(50, static_cast<int>(30 - r)), light.accent);
    EXPECT_EQ(image.pixelColor(static_cast<int>(50 - r), 30), QColor(Qt::white));
    // Nothing outside the centred square.
    EXPECT_EQ(image.pixelColor(10, 30), QColor(Qt::white));
    // The square is 60 wide in a width of 100, so it spans x = 20 to 80; 10 and 90 are in the
    // margins.
    EXPECT_EQ(image.pixelColor(90, 30), QColor(Qt::white));
    // The letter's ink is in the middle.
    int inked = 0;
    // Counts pixels of pure ink along one row through the letter. Blended edge pixels don't match,
    // so the test asks for at least five of the 25 and not for an exact shape.
    for (int x = 38; x <= 62; ++x) {
        inked += image.pixelColor(x, 32) == light.ink ? 1 : 0;
    }
    EXPECT_GT(inked, 4);
}

TEST(BrandLogoTest, AnnouncedAsAnImageAndRedrawnOnColourChange) {
    BrandLogo logo(72, QColor("#386345"), QColor("#1D2420"));
    EXPECT_EQ(logo.size(), QSize(72, 72));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&logo);
    // The checks below dereference the pointer, so a missing interface has to end the test here.
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Orvella logo");

    logo.show();
    // The widget is 72 square, so the ring crosses the middle row at 36 + 27.36, which is cut to
    // pixel 63. The same pixel is read before and after the colour change.
    const QPoint right(static_cast<int>(36 + 0.38 * 72), 36);
    EXPECT_EQ(test::render(&logo).pixelColor(right), QColor("#386345"));
    logo.setArcColor(QColor("#AC382E"));
    EXPECT_EQ(test::render(&logo).pixelColor(right), QColor("#AC382E"));
}

TEST(BrandWordmarkTest, TextOnlyWordmarkIsOneRunWithProportionalSpacing) {
    const QFont font = BrandWordmark::wordmarkFont(20);
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_EQ(font.weight(), QFont::ExtraBold);
    EXPECT_EQ(font.letterSpacingType(), QFont::AbsoluteSpacing);
    // QFont keeps spacing in 64ths of a pixel: 1.2 is held as 1.1875.
    EXPECT_NEAR(font.letterSpacing(), 1.2, 1.0 / 64);

    BrandWordmark mark(20, false);
    const BrandWordmarkGeometry g = mark.geometry();
    EXPECT_TRUE(g.logo.isEmpty());
    EXPECT_DOUBLE_EQ(g.text.left(), 0);
    EXPECT_DOUBLE_EQ(g.text.height(), 20);  // line height 1.0
    EXPECT_DOUBLE_EQ(g.text.width(), QFontMetricsF(font).horizontalAdvance("ORVELLA"));
    // Letter spacing widens the run by 1.2 per letter.
    QFont unspaced = font;
    unspaced.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // Seven letters at 1.2 make 8.4, while the spacing QFont really holds gives 7 * 1.1875 =
    // 8.3125. The tolerance of 0.5 covers that difference and rounding in the font metrics.
    EXPECT_NEAR(g.text.width() - QFontMetricsF(unspaced).horizontalAdvance("ORVELLA"), 7 * 1.2,
                0.5);
    // The width is rounded up, since rounding down could cut off the end of the run: 130.2 has to
    // become 131.
    EXPECT_EQ(mark.sizeHint(), QSize(static_cast<int>(std::ceil(g.size.width())), 20));
}

TEST(BrandWordmarkTest, LogoLeadsWithItsGapAndTheRowIsCentred) {
    // The last argument is the width of the text, given as a round 100 so that the result does not
    // depend on the installed fonts.
    const BrandWordmarkGeometry g = BrandWordmarkGeometry::compute(20, true, 100);
    EXPECT_EQ(g.logo, QRectF(0, 0, 35, 35));
    EXPECT_DOUBLE_EQ(g.text.left(), 35 + 11);
    // The logo is the taller of the two, so the text is moved down by half the difference, 7.5.
    EXPECT_DOUBLE_EQ(g.text.top(), (35 - 20) / 2.0);
    EXPECT_EQ(g.size, QSizeF(35 + 11 + 100, 35));
}

TEST(StudioSignatureTest, KeepsItsProportionsAtAnyWidth) {
    StudioSignature signature;
    // The proportion is 260 to 100: 310 * 100 / 260 = 119.2, which gives 119.
    EXPECT_EQ(signature.heightForWidth(310), 119);
    EXPECT_EQ(signature.heightForWidth(520), 200);

    const StudioSignatureGeometry small = StudioSignatureGeometry::compute({260, 100});
    const StudioSignatureGeometry large = StudioSignatureGeometry::compute({520, 200});
    QTransform twice;
    twice.scale(2, 2);
    // Doubling the small drawing must give the large one. A fixed number of pixels anywhere in the
    // frame, the crop marker or the mountains would make these comparisons fail.
    EXPECT_EQ(twice.mapRect(small.pictureFrame), large.pictureFrame);
    EXPECT_EQ(twice.mapRect(small.cropMarker), large.cropMarker);
    EXPECT_EQ(twice.map(small.mountains), large.mountains);
    EXPECT_EQ(small.pictureFrame, QRectF(0.06 * 260, 15, 0.73 * 260, 70));
    // Ruler ticks: every third one is tall, all one pixel wide.
    EXPECT_DOUBLE_EQ(small.rulerTicks[3].height(), 4);
    EXPECT_DOUBLE_EQ(small.rulerTicks[4].height(), 2);
    // Ticks start at the frame's left edge and are 0.061 of the width apart: 15.6 + 12 * 15.86 =
    // 205.92.
    EXPECT_DOUBLE_EQ(small.rulerTicks[12].left(), 0.06 * 260 + 12 * 0.061 * 260);
    EXPECT_DOUBLE_EQ(small.swatches[4].top(), 18 + 4 * 13.5);
}

TEST(StudioSignatureTest, PaintsTheSunInsideTheFrameAndStaysHiddenFromAssistiveTools) {
    StudioSignature signature;
    signature.setFixedSize(260, 100);
    signature.show();
    const QImage image = test::render(&signature);
    const StudioTheme light = StudioTheme::light();
    EXPECT_EQ(image.pixelColor(static_cast<int>(0.61 * 260), 36), light.accent);   // sun
    EXPECT_EQ(image.pixelColor(static_cast<int>(0.35 * 260), 80), light.ink);      // mountain
    // Swatches start at 18 and are 13.5 apart, so the middle one, index 2, starts at 45. Both
    // swatch samples are taken 3 below the top of their swatch.
    EXPECT_EQ(image.pixelColor(static_cast<int>(0.885 * 260), 48), light.accent);  // middle swatch
    EXPECT_EQ(image.pixelColor(static_cast<int>(0.885 * 260), 21), light.line);    // first swatch

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&signature);
    ASSERT_NE(accessible, nullptr);
    // The interface still exists for the widget; it is its invisible state that makes assistive
    // tools pass over the drawing.
    EXPECT_TRUE(accessible->state().invisible);
}

}  // namespace
}  // namespace orvella
