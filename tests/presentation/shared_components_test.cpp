/*
 * Exercises the shared widgets outside the workspace: toasts, the two busy indicators, the
 * segmented button, the switch and the text field. Toast requests go to a host, and a signal spy
 * tells how often and why they were dismissed. The indicators run on a clock that the test moves
 * by hand, and their state is read from grabbed pixels; the timed toast runs on real time. The
 * reduced motion variable belongs to the whole process, so the tests that set it do so before
 * building their widgets and change it again at the end.
 */
#include <cmath>
#include <initializer_list>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "presentation/shared/circular_progress_indicator.h"
#include "presentation/shared/linear_progress_indicator.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/studio_switch.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "support/themed_test_environment.h"
#include "testing/manual_animation_driver.h"

namespace orvella {
namespace {

// A removal's toast whose Undo counts its presses.
ToastRequest undoToast(int& undos) {
    // The action holds a reference to the caller's counter, so the counter must live for as long
    // as the toast can be pressed. Eight seconds leave the countdown running while a test looks at
    // it.
    return {.message = "Removed “Clip” from the library. Media files are kept.",
            .actionLabel = "Undo",
            .onAction = [&undos] { ++undos; },
            .duration = std::chrono::seconds(8)};
}

TEST(ToastHostTest, ActionRunsOnceAndDismissesTheToast) {
    QWidget window;
    window.resize(640, 400);
    window.show();
    auto* host = new ToastHost(&window);
    int undos = 0;
    ToastRequest request = undoToast(undos);
    // The request still carries its eight seconds, but as a persisting toast it gets a close
    // button and waits to be dismissed.
    request.persist = true;
    host->show(request);
    ASSERT_TRUE(host->isShowing());
    QFrame* toast = host->current();
    EXPECT_EQ(toast->findChild<QLabel*>("toastMessage")->text(),
              "Removed “Clip” from the library. Media files are kept.");
    // Floating at the bottom centre, inside the window.
    EXPECT_EQ(toast->geometry().center().x(), window.rect().center().x());
    // The window is 400 high, so the lowest row of the toast may be at 376 at most, which leaves
    // the margin under it.
    EXPECT_LE(toast->geometry().bottom(), window.height() - 24);
    // A persisting toast can be closed by hand.
    EXPECT_NE(toast->findChild<QToolButton*>("toastClose"), nullptr);

    // Attached after the toast was shown, so it counts just what the press causes: one dismissal,
    // with the action as its reason.
    QSignalSpy dismissed(host, &ToastHost::dismissed);
    test::press(toast->findChild<QPushButton*>("toastAction"));
    EXPECT_EQ(undos, 1);
    EXPECT_FALSE(host->isShowing());
    // An assertion, because the next line reads the first record and there must be one.
    ASSERT_EQ(dismissed.count(), 1);
    EXPECT_EQ(dismissed[0][0].value<ToastHost::Dismissal>(), ToastHost::Dismissal::action);
}

TEST(ToastHostTest, ANewToastReplacesTheOldAndClearRemovesIt) {
    QWidget window;
    window.resize(640, 400);
    window.show();
    auto* host = new ToastHost(&window);
    QSignalSpy dismissed(host, &ToastHost::dismissed);
    host->show({.message = "First"});
    // One toast is shown at a time. The second request dismisses the first with its own reason, so
    // a listener can tell it from a timeout. Clearing then adds the second dismissal.
    host->show({.message = "Second"});
    ASSERT_EQ(dismissed.count(), 1);
    EXPECT_EQ(dismissed[0][0].value<ToastHost::Dismissal>(), ToastHost::Dismissal::replaced);
    EXPECT_EQ(host->current()->findChild<QLabel*>("toastMessage")->text(), "Second");
    host->clear();
    EXPECT_FALSE(host->isShowing());
    EXPECT_EQ(dismissed.count(), 2);
}

TEST(ToastHostTest, ATimedToastGoesAwayByItself) {
    QWidget window;
    window.resize(640, 400);
    window.show();
    auto* host = new ToastHost(&window);
    QSignalSpy dismissed(host, &ToastHost::dismissed);
    host->show({.message = "Saved", .duration = std::chrono::milliseconds(10)});
    // The 5000 ms are an upper bound; wait returns as soon as the signal comes. The timer fires
    // while events are processed, so the signal can't slip past between show and wait.
    ASSERT_TRUE(dismissed.wait(5000));
    EXPECT_EQ(dismissed[0][0].value<ToastHost::Dismissal>(), ToastHost::Dismissal::timeout);
    EXPECT_FALSE(host->isShowing());
}

// Reading takes time: the timer waits while the keyboard focus is in the
// toast, and after its action the focus goes where it was asked to return.
TEST(ToastHostTest, TheTimerWaitsWhileTheToastHasTheFocus) {
    QWidget window;
    window.resize(640, 400);
    auto* field = new QLineEdit(&window);
    window.show();
    // A widget has the focus just while its window is active, so without this the hasFocus checks
    // below could not succeed.
    QApplication::setActiveWindow(&window);
    auto* host = new ToastHost(&window);
    int undos = 0;
    ToastRequest request = undoToast(undos);
    request.returnFocus = field;
    host->show(request);
    EXPECT_TRUE(host->isCountingDown());
    auto* action = host->current()->findChild<QPushButton*>("toastAction");
    action->setFocus(Qt::TabFocusReason);
    // Focus may arrive a little later than it was asked for, as the window system has its say in
    // activating the window. The test waits for it before reading the countdown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return action->hasFocus(); }));
    EXPECT_FALSE(host->isCountingDown());
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    EXPECT_TRUE(host->isCountingDown()) << "counting again once the focus has left";

    action->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return action->hasFocus(); }));
    // Space presses a focused button. The toast that held the focus is gone afterwards, and the
    // focus has to be back in the field without any waiting.
    QTest::keyClick(action, Qt::Key_Space);
    EXPECT_EQ(undos, 1);
    EXPECT_FALSE(host->isShowing());
    EXPECT_TRUE(field->hasFocus());
}

// An action label is shown and named as written, an ampersand included (a
// button takes "&" for the mark of its shortcut letter).
TEST(ToastHostTest, AnAmpersandInTheActionLabelIsShownAsWritten) {
    QWidget window;
    window.resize(640, 400);
    window.show();
    auto* host = new ToastHost(&window);
    host->show({.message = "Export complete.", .actionLabel = "Preview & publish"});
    auto* action = host->current()->findChild<QPushButton*>("toastAction");
    ASSERT_NE(action, nullptr);
    // Read from the accessible name, which Qt forms from the button's text without the shortcut
    // mark. A label passed on unescaped would lose its ampersand here.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(action)->text(QAccessible::Name),
              "Preview & publish");
}

// With reduced motion the busy indicators pulse in place instead of sweeping
// or turning: each frame shows the whole bar, or the whole ring, in one
// colour, and only its strength changes from frame to frame.
TEST(BusyIndicatorTest, ReducedMotionPulsesInPlaceOfSweeping) {
    const QByteArray before = qgetenv("ORVELLA_REDUCE_MOTION");
    // Adds up the differences of the three channels, which allows for rounding. Differences of 4,
    // 4 and 3 make 11 and count as the same colour; 4, 4 and 4 make 12 and do not.
    const auto close = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               12;
    };
    // The pass with full motion is the counter-check: there the same measurement must find uneven
    // frames, or an even result under reduced motion would prove nothing.
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        qputenv("ORVELLA_REDUCE_MOTION", reduced ? "1" : "0");
        // Declared before the window, so it is destroyed after the indicators that run on it.
        ManualAnimationDriver time;
        QWidget window;
        window.resize(220, 120);
        auto* bar = new LinearProgressIndicator(&window);
        bar->setFixedSize(160, 4);
        bar->move(10, 10);
        auto* ring = new CircularProgressIndicator(&window, 36);
        ring->move(10, 40);
        window.show();
        // The animation timer takes a started animation in over two queued calls.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }

        // Both start true and are joined with each frame's result, so a single uneven frame
        // settles the outcome for the pass.
        bool barEven = true;
        bool ringEven = true;
        QList<QRgb> barColours;
        for (int frame = 0; frame < 6; ++frame) {
            time.advanceBy(230);
            const QImage line = bar->grab().toImage();
            const QColor first = line.pixelColor(4, 2);
            // Reads along the row at height 2 of 4, from x = 4 to 155. The four pixels at either
            // end are left out, where the shape's ends could mix with the background.
            for (int x = 4; x < line.width() - 4; ++x) {
                barEven = barEven && close(line.pixelColor(x, 2), first);
            }
            barColours << first.rgb();
            // The stroke's middle at the top, right, bottom and left.
            const QImage round = ring->grab().toImage();
            const double stroke = 4;
            // The middle of the stroke lies (36 - 4) / 2 = 16 from the centre at 18. That gives
            // the points (18, 2), (34, 18), (18, 34) and (2, 18).
            const double radius = (36 - stroke) / 2;
            const QColor top = round.pixelColor(18, static_cast<int>(18 - radius));
            for (const QPoint p : {QPoint(static_cast<int>(18 + radius), 18),
                                   QPoint(18, static_cast<int>(18 + radius)),
                                   QPoint(static_cast<int>(18 - radius), 18)}) {
                ringEven = ringEven && close(round.pixelColor(p), top);
            }
        }
        EXPECT_EQ(barEven, reduced) << "the bar sweeps only with full motion";
        EXPECT_EQ(ringEven, reduced) << "the ring turns only with full motion";
        if (reduced) {
            // std::unique removes just neighbouring equals, so the colours are sorted first. More
            // than one left over means that the bar changed between frames, and not that it stood
            // still.
            std::sort(barColours.begin(), barColours.end());
            EXPECT_GT(std::unique(barColours.begin(), barColours.end()) - barColours.begin(), 1)
                << "it still shows that work goes on";
        }
    }
    qputenv("ORVELLA_REDUCE_MOTION", before);
}

TEST(SegmentedButtonTest, ClickingSelectsOneSegmentAndReportsChangesOnly) {
    SegmentedButton segments(
        {{"Auto Render", "star_shine", "auto"}, {"Custom Editor", "timeline", "custom"}});
    segments.setShowsCheckmark(false);
    QSignalSpy changed(&segments, &SegmentedButton::selectionChanged);
    // The spy is already attached, so this first selection counts as a change. The first press on
    // segment 1 is the second; pressing it again and the index 7, outside 0 to 1, report nothing.
    // That makes two.
    segments.setSelectedIndex(0);
    test::press(segments.segmentButton(1));
    test::press(segments.segmentButton(1));
    segments.setSelectedIndex(7);  // ignored
    EXPECT_EQ(segments.selectedIndex(), 1);
    EXPECT_TRUE(segments.segmentButton(1)->isChecked());
    EXPECT_FALSE(segments.segmentButton(0)->isChecked());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].toInt(), 1);
}

TEST(StudioSwitchTest, ClickAndSpaceToggleIt) {
    StudioSwitch toggle;
    toggle.show();
    test::press(&toggle);
    EXPECT_TRUE(toggle.isChecked());
    // Space is sent as a press and a release, since Qt's buttons click on the release. Sent
    // straight to the switch, the events don't need it to have the focus.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&toggle, &space);
    QApplication::sendEvent(&toggle, &spaceUp);
    EXPECT_FALSE(toggle.isChecked());
}

TEST(TextFieldTest, LabelRisesWithContentOrFocusAndTheHintWaitsForIt) {
    qputenv("ORVELLA_REDUCE_MOTION", "1");  // no label animation to wait for
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* field = new TextField(&window);
    field->setGeometry(0, 60, 300, 60);
    field->setLabel("Creator name");
    field->setHint("What should we call you?");
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus is parked elsewhere, so the field starts empty and unfocused. Its label then rests
    // inside the field (lift 0), and the hint is held back.
    other->setFocus();

    EXPECT_DOUBLE_EQ(field->labelLift(), 0);
    EXPECT_TRUE(field->editor()->placeholderText().isEmpty());

    field->editor()->setFocus();
    EXPECT_DOUBLE_EQ(field->labelLift(), 1);
    EXPECT_EQ(field->editor()->placeholderText(), "What should we call you?");

    // Empty and left again, the label sinks back. Text set without any focus must then be enough
    // to raise it.
    other->setFocus();
    EXPECT_DOUBLE_EQ(field->labelLift(), 0);
    field->setText("Émile");
    EXPECT_DOUBLE_EQ(field->labelLift(), 1);
    EXPECT_EQ(field->editor()->accessibleName(), "Creator name");
    qunsetenv("ORVELLA_REDUCE_MOTION");
}

}  // namespace
}  // namespace orvella
