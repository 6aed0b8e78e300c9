// The tour overlay over a small screen: where its hole goes, what a click
// reaches, and the keyboard while it is shown.

#include "presentation/tour/guided_tour_overlay.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/themed_test_environment.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::waitUntil;

// A screen with the control the tour points at (a button in a row with an
// edit field), and one more button under the dark area.
struct TourScreen : ::testing::Test {
    // Declared before the widgets below because their initialisers use it as parent. It owns them,
    // so the fixture deletes nothing itself.
    QWidget screen;
    QPushButton* other = new QPushButton(QStringLiteral("Other"), &screen);
    QWidget* row = new QWidget(&screen);
    QPushButton* target = new QPushButton(QStringLiteral("Target"), row);
    QLineEdit* field = new QLineEdit(row);
    // Null until the end of the constructor, when the screen has its layout and size and has been
    // shown.
    GuidedTourOverlay* overlay = nullptr;
    // Counts calls of the step's onSkip; mained does the same for onMain. Tests compare exact
    // counts, so a doubled call fails too.
    int skipped = 0;
    int mained = 0;

    TourScreen() {
        auto* column = new QVBoxLayout(&screen);
        column->addWidget(other, 0, Qt::AlignLeft);
        column->addStretch(1);
        auto* inRow = new QHBoxLayout(row);
        inRow->addWidget(target);
        inRow->addWidget(field);
        // With a stretch of 1 above and 2 below, the row lies about a third of the way down, far
        // enough from the other button at the top left for the hole not to reach it.
        column->addWidget(row, 0, Qt::AlignHCenter);
        column->addStretch(2);
        screen.resize(900, 700);
        screen.show();
        overlay = new GuidedTourOverlay(&screen);
        overlay->show();
    }

    // A card without a title counts as "none given" and is replaced as a whole, so a test that
    // passes its own card must set a title. The default has a next step and so gives the card a
    // main button.
    void showStep(QWidget* on, TourCardContent card = {}) {
        if (card.title.isEmpty()) {
            card = {.step = 4,
                    .totalSteps = 13,
                    .title = QStringLiteral("Import your footage"),
                    .body = QStringLiteral("Click it."),
                    .accent = QColor(0x38, 0x63, 0x45),
                    .hasNext = true};
        }
        overlay->setStep({.target = on,
                          .card = card,
                          .onSkip = [this] { ++skipped; },
                          .onMain = [this] { ++mained; }});
    }

    // Where the ring should be: the control grown by 8 on every side.
    QRect ringedAround(QWidget* control) const {
        // The control may sit inside the row, so its corner is mapped to the screen first. A
        // control at (100, 200) of 80 by 30 gives a ring at (92, 192) of 96 by 46.
        return QRect(control->mapTo(&screen, QPoint()), control->size()).adjusted(-8, -8, 8, 8);
    }

    // The measured hole is optional, and an empty one never equals a rectangle. This is therefore
    // false until the target has been measured, and once it is true the hole can be dereferenced.
    bool rings(QWidget* control) const { return overlay->measuredHole() == ringedAround(control); }

    // A click that Qt routes as a real one: to the window, at a point of it.
    void clickAt(QWidget* on) {
        // The screen is the top-level widget, so a point on it is also a point in its window. A
        // click sent straight to the button would reach it whatever lay above it and would prove
        // nothing about the overlay.
        const QPoint at = on->mapTo(&screen, on->rect().center());
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, at);
        drainEvents();
    }
};

TEST_F(TourScreen, ShowsACentredPlaceholderUntilTheTargetIsLaidOut) {
    target->hide();
    showStep(target);
    drainEvents();
    // Two retry intervals give the overlay the chance to look for the target again while it is
    // still hidden; it must go on without a measured hole.
    QTest::qWait(2 * GuidedTourOverlay::kRetryMilliseconds);
    EXPECT_FALSE(overlay->measuredHole().has_value());
    // The placeholder is 160 by 64 in the middle of the 900 by 700 screen: (900 - 160) / 2 = 370
    // and (700 - 64) / 2 = 318.
    EXPECT_EQ(overlay->hole(), QRect(370, 318, 160, 64));
    EXPECT_TRUE(overlay->card()->skipButton()->isVisible()) << "skipping stays possible";

    target->show();
    // The step is not set again: the overlay has to notice by itself that its target can now be
    // measured.
    ASSERT_TRUE(waitUntil([&] { return rings(target); }));
    EXPECT_EQ(overlay->hole(), ringedAround(target));
}

TEST_F(TourScreen, FollowsTheScreenAndTheTargetWhenTheyMove) {
    showStep(target);
    ASSERT_TRUE(waitUntil([&] { return rings(target); }));
    const QRect before = *overlay->measuredHole();

    screen.resize(600, 900);
    // Both conditions are needed. Before the new size has been laid out the old hole still fits
    // the old position, so the first alone could be true at once.
    ASSERT_TRUE(waitUntil([&] { return rings(target) && *overlay->measuredHole() != before; }));
    EXPECT_EQ(overlay->size(), screen.size());

    // A new step on another control rings that one.
    showStep(field);
    ASSERT_TRUE(waitUntil([&] { return rings(field); }));
    EXPECT_EQ(overlay->target(), field);
}

TEST_F(TourScreen, TheDarkAreaSwallowsClicksAndTheHoleLetsThemThrough) {
    QSignalSpy otherClicks(other, &QPushButton::clicked);
    QSignalSpy targetClicks(target, &QPushButton::clicked);
    showStep(target);
    ASSERT_TRUE(waitUntil([&] { return rings(target); }));

    clickAt(other);
    EXPECT_EQ(otherClicks.count(), 0);
    clickAt(target);
    EXPECT_EQ(targetClicks.count(), 1);

    clickAt(overlay->card()->skipButton());
    EXPECT_EQ(skipped, 1);
    clickAt(overlay->card()->mainButton());
    EXPECT_EQ(mained, 1);
}

TEST_F(TourScreen, TabStaysOnTheCardAndTheTargetAndEscapeSkips) {
    // The screen's own Escape must not run while the tour has it.
    int screenEscapes = 0;
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), &screen);
    // This context takes in the screen and its children, so the shortcut would fire while one of
    // them has the focus. That makes it a real rival for the key.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(back, &QShortcut::activated, [&] { ++screenEscapes; });
    // Qt reports a focus widget only in an active window, so the focus checks depend on this line.
    QApplication::setActiveWindow(&screen);
    showStep(row);
    ASSERT_TRUE(waitUntil([&] { return rings(row); }));
    EXPECT_EQ(QApplication::focusWidget(), overlay->card()->mainButton());

    // Listed from the button that has the focus at the start. Tab 1 therefore leads to index 1,
    // the target, and Tab 4 wraps to 4 % 4 = 0, the main button again.
    const QList<QWidget*> cycle{overlay->card()->mainButton(), target, field,
                                overlay->card()->skipButton()};
    for (int i = 1; i <= 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i % 4]) << "Tab " << i;
    }
    // The focus is back on the first entry, so one step backwards has to wrap round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), overlay->card()->skipButton());

    // Sent to a field inside the highlighted row, not to the card: Escape has to skip the tour
    // from there as well.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(screenEscapes, 0);

    overlay->hide();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(skipped, 1) << "a hidden tour leaves the keys alone";
    EXPECT_EQ(screenEscapes, 1);
}

// A screen that settles its focus after the step appeared (as a page
// transition does) must not leave it on a control under the dark area.
TEST_F(TourScreen, FocusTakenOutsideTheCardAndTheTargetComesBackToTheCard) {
    QApplication::setActiveWindow(&screen);
    showStep(row);
    ASSERT_TRUE(waitUntil([&] { return rings(row); }));

    other->setFocus(Qt::OtherFocusReason);
    // The overlay may take the focus back a little later than it was lost, so the test waits
    // instead of checking at once.
    ASSERT_TRUE(
        waitUntil([&] { return QApplication::focusWidget() == overlay->card()->mainButton(); }));

    field->setFocus(Qt::OtherFocusReason);
    // Draining the events gives a wrongly timed correction the chance to happen before the focus
    // is checked.
    drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), field) << "the highlighted control keeps it";

    overlay->hide();
    other->setFocus(Qt::OtherFocusReason);
    drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), other) << "a hidden tour leaves the focus alone";
}

// Outside a dialog a push button takes only Space; the card's buttons take
// Enter as well, and the highlighted control keeps its own Enter.
TEST_F(TourScreen, EnterPressesTheCardsFocusedButtonAndLeavesTheTargetsEnterAlone) {
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    QApplication::setActiveWindow(&screen);
    showStep(row);
    ASSERT_TRUE(waitUntil([&] { return rings(row); }));

    ASSERT_EQ(QApplication::focusWidget(), overlay->card()->mainButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return mained == 1; }));

    overlay->card()->skipButton()->setFocus();
    // The keypad's Enter has a key code of its own, Key_Enter and not Key_Return, so each of the
    // two needs a case.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(waitUntil([&] { return skipped == 1; }));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
    // A button press may take effect later, so the events are drained before checking that neither
    // count has moved past 1.
    drainEvents();
    EXPECT_EQ(mained, 1);
    EXPECT_EQ(skipped, 1);
}

TEST_F(TourScreen, TheCardShowsItsStepAndOneOfButtonNextOrHint) {
    // The action label wins over Next: the first case has both and expects the label. The hint is
    // left for a step with neither.
    const struct {
        const char* what;
        QString actionLabel;
        bool hasNext;
        QString button;  // empty: the hint
    } cases[] = {
        {"action", QStringLiteral("Open workspace"), true, QStringLiteral("Open workspace")},
        {"next", QString(), true, QStringLiteral("Next")},
        {"hint", QString(), false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showStep(target, {.step = 9,
                          .totalSteps = 13,
                          .title = QStringLiteral("Switch editing methods"),
                          .body = QStringLiteral("Click Custom Editor."),
                          .accent = QColor(0x42, 0x61, 0x81),
                          .actionLabel = c.actionLabel,
                          .hasNext = c.hasNext});
        TourCoachCard* card = overlay->card();
        // The labels are found by object name, so renaming them in the card breaks this test.
        EXPECT_EQ(card->findChild<QLabel*>("tourStepBadge")->text(), "STEP 9 OF 13");
        EXPECT_EQ(card->findChild<QLabel*>("tourTitle")->accessibleName(),
                  "Switch editing methods");
        if (c.button.isEmpty()) {
            // A step that only shows the hint has no main button at all, so the pointer is null,
            // not merely hidden.
            EXPECT_EQ(card->mainButton(), nullptr);
            EXPECT_TRUE(card->hint()->isVisible());
            EXPECT_EQ(card->hint()->text(), "Use the highlighted control to continue.");
        } else {
            ASSERT_NE(card->mainButton(), nullptr);
            EXPECT_EQ(card->mainButton()->text(), c.button);
            EXPECT_EQ(card->mainButton()->accessibleName(), c.button);
            EXPECT_FALSE(card->hint()->isVisible());
        }
    }
}

}  // namespace
}  // namespace orvella
