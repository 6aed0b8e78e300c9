/*
 * Checks how screens enter, cover and leave the navigator, first through the transition curves
 * alone and then through pixels grabbed from a live navigator. The curves take the route value, 0
 * at the start of an entrance and 1 at its end, and the pixel tests feed the navigator's own
 * routeValue() back into them to work out the colour they expect. Animated tests move time by hand
 * and must drain events before each advance, which step() does. Screens are handed over without a
 * parent, and QPointers show that removed ones are destroyed.
 */
#include "app/navigator.h"

#include <cmath>

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/brand_page_transitions.h"
#include "support/screen_stage.h"
#include "testing/manual_animation_driver.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

using test::drainEvents;
using Builder = BrandPageTransitionsBuilder;

TEST(BrandPageTransitionsTest, FadeRiseAndDimFollowTheirCurves) {
    // Invisible for the first 15 %, then ease-out cubic over the rest: at the
    // middle of that interval 1 − 0.5³.
    EXPECT_DOUBLE_EQ(Builder::enteringOpacity(0.0), 0.0);
    EXPECT_DOUBLE_EQ(Builder::enteringOpacity(0.15), 0.0);
    // The interval is half used here: (0.575 − 0.15) / 0.85 = 0.5.
    EXPECT_NEAR(Builder::enteringOpacity(0.575), 0.875, 1e-9);
    EXPECT_DOUBLE_EQ(Builder::enteringOpacity(1.0), 1.0);
    // The rise: (1 − t)³ of 3.5 % of the height, over the whole transition.
    for (const double t : {0.0, 0.25, 0.5, 1.0}) {
        // At t = 0.5 this is 0.125 × 35 = 4.375 pixels.
        const double expected = (1 - t) * (1 - t) * (1 - t) * 0.035 * 1000;
        EXPECT_NEAR(Builder::enteringOffset(t, 1000), expected, 1e-9) << t;
    }
    // The covered screen dims to 0.92, slowly at first (ease-in).
    EXPECT_DOUBLE_EQ(Builder::coveredOpacity(0.0), 1.0);
    EXPECT_NEAR(Builder::coveredOpacity(1.0), 0.92, 1e-9);
    // A linear dim would stand at 0.976 here, so a value above that shows the slow start.
    EXPECT_GT(Builder::coveredOpacity(0.3), 1.0 - 0.08 * 0.3);
    for (double t = 0; t <= 1.0; t += 0.05) {
        EXPECT_GE(Builder::coveredOpacity(t), 0.92 - 1e-9);
        EXPECT_LE(Builder::enteringOpacity(t), 1.0);
    }
}

struct NavigatorFixture : ::testing::Test {
    // Read through the navigator's callback, so a test can still switch it after the navigator is
    // built.
    bool reduced = false;
    Navigator navigator{nullptr, [this] { return reduced; }};

    NavigatorFixture() {
        navigator.resize(800, 600);
        navigator.show();
    }

    // A screen in one flat colour, so the drawn transition can be read back.
    static QWidget* screen(const char* name, QColor color = Qt::white) {
        auto* w = new QWidget();
        w->setObjectName(name);
        // Without this a child widget leaves its background to the parent, and the palette colour
        // would not be drawn.
        w->setAutoFillBackground(true);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, color);
        w->setPalette(palette);
        return w;
    }

    // Animations join Qt's timer from the event loop; then time moves on.
    static void step(ManualAnimationDriver& time, int milliseconds) {
        drainEvents();
        time.advanceBy(milliseconds);
    }

    QColor pixel(int y) { return navigator.grab().toImage().pixelColor(400, y); }

    // What the layer draws at a point the moving screen covers.
    static QColor expected(QColor moving, QColor covered, double route) {
        // Blended from the bottom up: the covered screen over the canvas, then the moving one over
        // the result. At route 0.5 the moving screen's opacity is about 0.80, from 1 − (1 − 0.35 /
        // 0.85)³.
        const QColor canvas = StudioTheme::light().canvas;
        const QColor under = blendOver(canvas, covered, Builder::coveredOpacity(route));
        return blendOver(under, moving, Builder::enteringOpacity(route));
    }

    static void expectNear(QColor actual, QColor wanted) {
        // Three steps per channel leave room for rounding in repeated 8-bit blends.
        EXPECT_NEAR(actual.red(), wanted.red(), 3) << actual.name().toStdString();
        EXPECT_NEAR(actual.green(), wanted.green(), 3) << actual.name().toStdString();
        EXPECT_NEAR(actual.blue(), wanted.blue(), 3) << actual.name().toStdString();
    }
};

TEST_F(NavigatorFixture, APushedScreenRisesAndFadesInOverADimmingOne) {
    ManualAnimationDriver time;
    QWidget* hub = screen("hub", Qt::blue);
    navigator.push(hub);
    step(time, 400);
    ASSERT_FALSE(navigator.isTransitioning());

    QWidget* workspace = screen("workspace", Qt::red);
    navigator.push(workspace);
    EXPECT_EQ(navigator.top(), workspace);
    step(time, 150);  // half way
    ASSERT_TRUE(navigator.isTransitioning());
    const double route = navigator.routeValue();
    EXPECT_NEAR(route, 0.5, 0.05);
    // Above the rising screen only the dimmed one shows; below its top edge
    // the rising screen is drawn over it at its opacity.
    const int top = static_cast<int>(std::round(Builder::enteringOffset(route, 600)));
    // At route 0.5 the offset is 0.125 × 21 = 2.625, rounded to 3. Row 0 shows the dimmed screen
    // alone only while the moving edge is clearly below it.
    ASSERT_GE(top, 2);
    expectNear(pixel(0),
               blendOver(StudioTheme::light().canvas, Qt::blue, Builder::coveredOpacity(route)));
    expectNear(pixel(300), expected(Qt::red, Qt::blue, route));
    EXPECT_FALSE(hub->isVisible()) << "its picture stands in for it";
    EXPECT_TRUE(workspace->isVisible()) << "live under the layer, so its own animations run";

    // Attached half way, so it counts only what is emitted from here on. top() already named the
    // workspace at the push, yet one topChanged still comes with the end of the transition.
    QSignalSpy topChanged(&navigator, &Navigator::topChanged);
    step(time, 200);
    EXPECT_FALSE(navigator.isTransitioning());
    expectNear(pixel(0), Qt::red);
    EXPECT_EQ(workspace->geometry(), navigator.rect());
    EXPECT_FALSE(hub->isVisible()) << "covered";
    EXPECT_EQ(navigator.depth(), 2);
    ASSERT_EQ(topChanged.count(), 1);
}

TEST_F(NavigatorFixture, PopSinksTheTopScreenAndDeletesIt) {
    ManualAnimationDriver time;
    QWidget* hub = screen("hub", Qt::blue);
    navigator.push(hub);
    QPointer<QWidget> workspace = screen("workspace", Qt::red);
    // The hub's own entrance has not advanced yet; this push ends it, and the 400 ms below then
    // complete the second one.
    navigator.push(workspace);
    step(time, 400);

    navigator.pop();
    EXPECT_EQ(navigator.top(), hub);
    // 100 of about 300 ms backwards takes the route from 1 to 2/3, and the popped screen must live
    // until it reaches 0.
    step(time, 100);
    ASSERT_FALSE(workspace.isNull());
    const double route = navigator.routeValue();
    EXPECT_NEAR(route, 2.0 / 3, 0.05) << "running backwards";
    expectNear(pixel(300), expected(Qt::red, Qt::blue, route));
    step(time, 250);
    drainEvents();
    EXPECT_TRUE(workspace.isNull());
    EXPECT_TRUE(hub->isVisible());
    expectNear(pixel(300), Qt::blue);

    navigator.pop();
    EXPECT_EQ(navigator.depth(), 1) << "the last screen stays";
}

TEST_F(NavigatorFixture, ReplaceRemovesTheOldScreenAndANewRequestFinishesTheRunningOne) {
    ManualAnimationDriver time;
    QPointer<QWidget> gate = screen("gate");
    navigator.push(gate);
    step(time, 400);
    QWidget* hub = screen("hub");
    navigator.replace(hub);
    step(time, 100);
    ASSERT_TRUE(navigator.isTransitioning());

    QWidget* workspace = screen("workspace");
    navigator.push(workspace);  // the replacement ends first
    drainEvents();
    EXPECT_TRUE(gate.isNull());
    EXPECT_EQ(navigator.screens(), (QList<QWidget*>{hub, workspace}));
    // Draining events does not move the manual time, so the new push is still at 0.
    EXPECT_NEAR(navigator.routeValue(), 0.0, 1e-9) << "the push starts from the beginning";
}

TEST_F(NavigatorFixture, WithReducedMotionScreensChangeAtOnce) {
    // Set before the first push; with no transition to run, this test needs neither a driver nor
    // step().
    reduced = true;
    QPointer<QWidget> gate = screen("gate", Qt::green);
    navigator.push(gate);
    QWidget* hub = screen("hub", Qt::blue);
    navigator.replace(hub);
    EXPECT_FALSE(navigator.isTransitioning());
    expectNear(pixel(0), Qt::blue);
    QWidget* workspace = screen("workspace", Qt::red);
    navigator.push(workspace);
    EXPECT_FALSE(navigator.isTransitioning());
    expectNear(pixel(0), Qt::red);
    EXPECT_FALSE(hub->isVisible());
    navigator.pop();
    EXPECT_EQ(navigator.top(), hub);
    expectNear(pixel(300), Qt::blue);
    drainEvents();
    EXPECT_TRUE(gate.isNull());
}

}  // namespace
}  // namespace orvella
