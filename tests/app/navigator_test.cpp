#include "app/navigator.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/brand_page_transitions.h"
#include "presentation/shared/manual_animation_driver.h"
#include "support/screen_stage.h"

namespace orvella {
namespace {

using test::drainEvents;
using Builder = BrandPageTransitionsBuilder;

TEST(BrandPageTransitionsTest, FadeRiseAndDimFollowTheirCurves) {
    // Invisible for the first 15 %, then ease-out cubic over the rest: at the
    // middle of that interval 1 − 0.5³.
    EXPECT_DOUBLE_EQ(Builder::enteringOpacity(0.0), 0.0);
    EXPECT_DOUBLE_EQ(Builder::enteringOpacity(0.15), 0.0);
    EXPECT_NEAR(Builder::enteringOpacity(0.575), 0.875, 1e-9);
    EXPECT_DOUBLE_EQ(Builder::enteringOpacity(1.0), 1.0);
    // The rise: (1 − t)³ of 3.5 % of the height, over the whole transition.
    for (const double t : {0.0, 0.25, 0.5, 1.0}) {
        const double expected = (1 - t) * (1 - t) * (1 - t) * 0.035 * 1000;
        EXPECT_NEAR(Builder::enteringOffset(t, 1000), expected, 1e-9) << t;
    }
    // The covered screen dims to 0.92, slowly at first (ease-in).
    EXPECT_DOUBLE_EQ(Builder::coveredOpacity(0.0), 1.0);
    EXPECT_NEAR(Builder::coveredOpacity(1.0), 0.92, 1e-9);
    EXPECT_GT(Builder::coveredOpacity(0.3), 1.0 - 0.08 * 0.3);
    for (double t = 0; t <= 1.0; t += 0.05) {
        EXPECT_GE(Builder::coveredOpacity(t), 0.92 - 1e-9);
        EXPECT_LE(Builder::enteringOpacity(t), 1.0);
    }
}

struct NavigatorFixture : ::testing::Test {
    bool reduced = false;
    Navigator navigator{nullptr, [this] { return reduced; }};

    NavigatorFixture() {
        navigator.resize(800, 600);
        navigator.show();
    }

    static QWidget* screen(const char* name) {
        auto* w = new QWidget();
        w->setObjectName(name);
        return w;
    }

    // Animations join Qt's timer from the event loop; then time moves on.
    static void step(ManualAnimationDriver& time, int milliseconds) {
        drainEvents();
        time.advanceBy(milliseconds);
    }

    static double opacityOf(QWidget* w) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        return effect == nullptr ? 1.0 : effect->opacity();
    }
};

TEST_F(NavigatorFixture, APushedScreenRisesAndFadesInOverADimmingOne) {
    ManualAnimationDriver time;
    QWidget* hub = screen("hub");
    navigator.push(hub);
    step(time, 400);
    ASSERT_FALSE(navigator.isTransitioning());

    QWidget* workspace = screen("workspace");
    navigator.push(workspace);
    EXPECT_EQ(navigator.top(), workspace);
    EXPECT_EQ(opacityOf(workspace), 0.0);
    EXPECT_EQ(workspace->y(), 21) << "3.5 % of 600 below its place";

    step(time, 150);  // half way
    EXPECT_TRUE(navigator.isTransitioning());
    EXPECT_NEAR(opacityOf(workspace), Builder::enteringOpacity(0.5), 0.02);
    EXPECT_NEAR(workspace->y(), Builder::enteringOffset(0.5, 600), 1.0);
    EXPECT_NEAR(opacityOf(hub), Builder::coveredOpacity(0.5), 0.01);
    EXPECT_TRUE(hub->isVisible());

    QSignalSpy topChanged(&navigator, &Navigator::topChanged);
    step(time, 200);
    EXPECT_FALSE(navigator.isTransitioning());
    EXPECT_EQ(workspace->graphicsEffect(), nullptr) << "drawn directly again";
    EXPECT_EQ(workspace->geometry(), navigator.rect());
    EXPECT_FALSE(hub->isVisible()) << "covered";
    EXPECT_EQ(navigator.depth(), 2);
    ASSERT_EQ(topChanged.count(), 1);
}

TEST_F(NavigatorFixture, PopSinksTheTopScreenAndDeletesIt) {
    ManualAnimationDriver time;
    QWidget* hub = screen("hub");
    navigator.push(hub);
    QPointer<QWidget> workspace = screen("workspace");
    navigator.push(workspace);
    step(time, 400);

    navigator.pop();
    EXPECT_EQ(navigator.top(), hub);
    EXPECT_TRUE(hub->isVisible());
    step(time, 150);
    ASSERT_FALSE(workspace.isNull());
    EXPECT_GT(workspace->y(), 0) << "sinking";
    EXPECT_LT(opacityOf(hub), 1.0) << "the one below brightens back from dimmed";
    step(time, 200);
    drainEvents();
    EXPECT_TRUE(workspace.isNull());
    EXPECT_EQ(opacityOf(hub), 1.0);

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
    EXPECT_EQ(hub->geometry(), navigator.rect()) << "the replacement reached its place";
}

TEST_F(NavigatorFixture, WithReducedMotionScreensChangeAtOnce) {
    reduced = true;
    QPointer<QWidget> gate = screen("gate");
    navigator.push(gate);
    QWidget* hub = screen("hub");
    navigator.replace(hub);
    EXPECT_FALSE(navigator.isTransitioning());
    EXPECT_EQ(hub->graphicsEffect(), nullptr);
    EXPECT_EQ(hub->geometry(), navigator.rect());
    QWidget* workspace = screen("workspace");
    navigator.push(workspace);
    EXPECT_FALSE(navigator.isTransitioning());
    EXPECT_FALSE(hub->isVisible());
    EXPECT_EQ(workspace->graphicsEffect(), nullptr);
    navigator.pop();
    EXPECT_EQ(navigator.top(), hub);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(hub->graphicsEffect(), nullptr);
    drainEvents();
    EXPECT_TRUE(gate.isNull());
}

}  // namespace
}  // namespace orvella
