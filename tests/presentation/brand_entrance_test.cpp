/*
 * Tests an entrance that fades a child widget in while it rises into place, and the setting that
 * asks for reduced motion. The curve is checked first as a plain function of the run's fraction,
 * then on a real widget whose animation time is moved by hand, so no test waits for the clock. The
 * widget tests build a stage, open its window, advance the time and read progress, opacity and
 * position. The last test changes an environment variable of the whole process and puts it back.
 */
#include "presentation/shared/brand_entrance.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "presentation/shared/platform_accessibility.h"
#include "support/themed_test_environment.h"
#include "testing/manual_animation_driver.h"

namespace orvella {
namespace {

using std::chrono::milliseconds;

// The whole run is delay plus duration, 340 ms, and the child starts 8 pixels below its place.
constexpr BrandEntrance::Timing kAccessPanel{
    .delay = milliseconds(100), .duration = milliseconds(240), .travel = 8};

TEST(BrandEntranceTest, ProgressWaitsOutTheDelayThenEasesOut) {
    struct Case {
        double controllerMs;  // of the 340 ms run
        double progress;
    };
    // At 220 ms, 120 of the 240 ms movement have passed, so half is left, and the curve gives 1 -
    // 0.5³ = 0.875. Up to 100 ms the delay keeps it at 0.
    for (const Case& c : {Case{0, 0}, Case{50, 0}, Case{100, 0}, Case{220, 0.875}, Case{340, 1}}) {
        SCOPED_TRACE(c.controllerMs);
        EXPECT_NEAR(BrandEntrance::progressAt(c.controllerMs / 340, kAccessPanel), c.progress,
                    1e-9);
    }
    // Without a delay the curve starts at once.
    EXPECT_NEAR(BrandEntrance::progressAt(0.5, BrandEntrance::Timing{}), 0.875, 1e-9);
}

// A child with a button in it, inside an entrance, inside a shown window.
struct Stage {
    explicit Stage(BrandEntrance::Timing timing, bool reducedMotion = false) {
        auto* child = new QWidget();
        auto* column = new QVBoxLayout(child);
        button = new QPushButton("Enter Orvella", child);
        column->addWidget(button);
        // The lambda copies the flag, because it may be called after this constructor has
        // returned.
        entrance =
            new BrandEntrance(child, timing, &window, [reducedMotion] { return reducedMotion; });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(entrance);
        window.resize(300, 200);
    }
    void open() {
        window.show();
        // The animation timer takes a started animation in over two queued calls.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }
    QWidget* child() const { return entrance->child(); }
    double opacity() const {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(child()->graphicsEffect());
        // No effect means fully opaque: the entrance takes its effect off the child once it has
        // finished.
        return effect != nullptr ? effect->opacity() : 1.0;
    }

    QWidget window;
    BrandEntrance* entrance = nullptr;
    QPushButton* button = nullptr;
};

TEST(BrandEntranceTest, ChildFadesInAndRisesIntoPlaceOverTime) {
    // Declared before the stage, so that it outlives the stage and its animation.
    ManualAnimationDriver driver;
    Stage stage(kAccessPanel);
    stage.open();
    const int restingY = 0;

    driver.advanceBy(50);
    EXPECT_DOUBLE_EQ(stage.entrance->progress(), 0);
    EXPECT_DOUBLE_EQ(stage.opacity(), 0);
    EXPECT_EQ(stage.child()->y(), restingY + 8);

    driver.advanceBy(170);  // 220 ms in: half of the 240 ms movement
    EXPECT_NEAR(stage.entrance->progress(), 0.875, 1e-3);
    EXPECT_NEAR(stage.opacity(), 0.875, 1e-3);
    // 8 pixels of travel times the remaining 0.125 leaves 1 pixel.
    EXPECT_EQ(stage.child()->y(), restingY + 1);

    // 420 ms in all, past the end of the 340 ms run, so progress has to stop at exactly 1.
    driver.advanceBy(200);
    EXPECT_DOUBLE_EQ(stage.entrance->progress(), 1);
    EXPECT_EQ(stage.child()->y(), restingY);
    EXPECT_EQ(stage.child()->graphicsEffect(), nullptr);
    EXPECT_FALSE(stage.entrance->isAnimating());
}

TEST(BrandEntranceTest, PressDuringTheDelayShowsTheChildAtOnceAndStillReachesIt) {
    ManualAnimationDriver driver;
    Stage stage(kAccessPanel);
    stage.open();
    driver.advanceBy(50);
    ASSERT_DOUBLE_EQ(stage.entrance->progress(), 0);

    int clicks = 0;
    QObject::connect(stage.button, &QPushButton::clicked, [&clicks] { ++clicks; });
    // One press does two things: it ends the entrance and still arrives at the button as a click.
    test::press(stage.button);

    EXPECT_DOUBLE_EQ(stage.entrance->progress(), 1);
    EXPECT_EQ(stage.child()->y(), 0);
    EXPECT_EQ(stage.child()->graphicsEffect(), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST(BrandEntranceTest, PressesOutsideTheChildChangeNothing) {
    ManualAnimationDriver driver;
    Stage stage(kAccessPanel);
    auto* other = new QPushButton("Elsewhere", &stage.window);
    stage.window.layout()->addWidget(other);
    stage.open();
    driver.advanceBy(50);
    test::press(other);
    // No time has passed since the last advance, so any progress could only come from the press.
    EXPECT_DOUBLE_EQ(stage.entrance->progress(), 0);
}

TEST(BrandEntranceTest, ReducedMotionShowsTheChildInPlaceFromTheStart) {
    ManualAnimationDriver driver;
    Stage stage(kAccessPanel, /*reducedMotion=*/true);
    // Checked before the window is shown: the child is in place from construction, not moved there
    // on opening.
    EXPECT_DOUBLE_EQ(stage.entrance->progress(), 1);
    stage.open();
    EXPECT_FALSE(stage.entrance->isAnimating());
    EXPECT_EQ(stage.child()->y(), 0);
    EXPECT_EQ(stage.child()->graphicsEffect(), nullptr);
}

TEST(PlatformAccessibilityTest, EnvironmentVariableDecidesReducedMotionHere) {
    // The value and whether it was set are kept apart, because qgetenv gives an empty array both
    // for an unset variable and for an empty one.
    const QByteArray saved = qgetenv("ORVELLA_REDUCE_MOTION");
    const bool had = qEnvironmentVariableIsSet("ORVELLA_REDUCE_MOTION");
    qputenv("ORVELLA_REDUCE_MOTION", "1");
    EXPECT_TRUE(reducedMotionRequested());
    qputenv("ORVELLA_REDUCE_MOTION", "0");
    EXPECT_FALSE(reducedMotionRequested());
#ifndef Q_OS_WIN
    qunsetenv("ORVELLA_REDUCE_MOTION");
    EXPECT_FALSE(reducedMotionRequested());
    qputenv("ORVELLA_REDUCE_MOTION", "yes please");  // only 1 and 0 mean anything
    EXPECT_FALSE(reducedMotionRequested());
#endif
    // The variable belongs to the whole process, so tests that run later would see the change. The
    // checks above are not fatal, so a failed one still reaches this point.
    if (had) {
        qputenv("ORVELLA_REDUCE_MOTION", saved);
    } else {
        qunsetenv("ORVELLA_REDUCE_MOTION");
    }
}

}  // namespace
}  // namespace orvella
