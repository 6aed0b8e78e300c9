// The modal bottom sheet over a plain window: its height as a share of the
// window (opening, dragging, the keyboard, window resizes), closing by
// Escape, the scrim and "Close", and what modal means for the window below:
// no clicks, keys or shortcuts reach it, Tab stays inside, and the focus
// comes back where it was.

#include "presentation/shared/bottom_sheet.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "presentation/shared/sheet_drag_handle.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::waitUntil;
using test::waitUntilDeleted;

// Given to the sheet so that it opens without animation. The tests read the panel's height after
// one drain of events, when a moving panel might still be on its way.
bool noMotion() {
    return true;
}

// Delivers the event straight to `widget`, without the window deciding who is under the pointer.
// `button` is the one that caused the event, and `held` is the state after it: a move has no
// causing button, and a release leaves none held.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF global, Qt::MouseButton button,
               Qt::MouseButtons held) {
    // The local position is worked out anew for each event, because a handle that is being dragged
    // moves along with its panel.
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A pointer drag on `widget` from its centre by `dy` pixels, in four moves.
void dragVertically(QWidget* widget, double dy) {
    // Taken once, in global coordinates, so that the later moves are measured from a fixed point
    // and not from the moving handle.
    const QPointF origin = widget->mapToGlobal(QPointF(widget->rect().center()));
    sendMouse(widget, QEvent::MouseButtonPress, origin, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        // For a drag of -40 the moves land at -10, -20, -30 and -40. The release repeats the last
        // position and adds no movement.
        sendMouse(widget, QEvent::MouseMove, origin + QPointF(0, dy * step / 4), Qt::NoButton,
                  Qt::LeftButton);
    }
    sendMouse(widget, QEvent::MouseButtonRelease, origin + QPointF(0, dy), Qt::LeftButton,
              Qt::NoButton);
}

class BottomSheetTest : public ::testing::Test {
protected:
    BottomSheetTest() {
        auto* layout = new QVBoxLayout(&window);
        below = new QPushButton(QStringLiteral("Below"), &window);
        field = new QLineEdit(&window);
        layout->addWidget(below);
        layout->addWidget(field);
        layout->addStretch(1);
        window.resize(1200, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        // The field holds the focus before any sheet opens, which makes it the place the focus
        // must come back to after closing.
        field->setFocus();
        EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    }

    // A sheet whose content is three buttons and a block taller than any
    // window here, so it scrolls.
    BottomSheet* openSheet() {
        // The tests never delete a sheet themselves: it goes away after closing, and the QPointer
        // then turns null. A test that opens another one waits for that first, because this
        // assignment drops the only handle on the old sheet.
        sheet = new BottomSheet(&window, QStringLiteral("Sheet title"), noMotion);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (const char* name : {"first", "second", "third"}) {
            auto* button = new QPushButton(QString::fromLatin1(name), content);
            // The object names let the tests find these buttons and tell which one has the focus.
            button->setObjectName(QString::fromLatin1(name));
            column->addWidget(button);
        }
        auto* tall = new QWidget(content);
        tall->setMinimumHeight(2000);
        column->addWidget(tall);
        sheet->setContent(content);
        sheet->open();
        drainEvents();
        return sheet;
    }

    // Valid only while a sheet is open, since it reads through the pointer without checking it.
    int panelHeight() const { return sheet->panel()->height(); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    QWidget window;
    QPushButton* below;
    QLineEdit* field;
    QPointer<BottomSheet> sheet;
};

TEST_F(BottomSheetTest, OpensAt85PercentOnTheBottomEdgeAndKeepsItsShareOnResize) {
    openSheet();
    EXPECT_EQ(sheet->geometry(), window.rect()) << "the scrim covers the whole window";
    // 85 % of the window's 800 pixels.
    EXPECT_EQ(panelHeight(), 680);
    EXPECT_EQ(sheet->panel()->geometry().bottom(), window.rect().bottom());
    EXPECT_EQ(sheet->panel()->width(), BottomSheet::kMaxWidth);
    EXPECT_EQ(sheet->panel()->x(), (1200 - BottomSheet::kMaxWidth) / 2) << "centred";

    window.resize(640, 500);
    drainEvents();
    EXPECT_EQ(sheet->geometry(), window.rect());
    // 85 % of 500, so the sheet keeps its share of the window and not its height in pixels.
    EXPECT_EQ(panelHeight(), 425);
    EXPECT_EQ(sheet->panel()->width(), 640) << "a narrow window: the full width";
    EXPECT_EQ(sheet->panel()->geometry().bottom(), window.rect().bottom());

    EXPECT_GT(sheet->scrollArea()->verticalScrollBar()->maximum(), 0) << "tall content scrolls";
}

TEST_F(BottomSheetTest, DraggingTheHandleStaysBetweenHalfAnd95Percent) {
    // Upward drags are negative and make the sheet taller. A drag of -40 is 0.05 of the window's
    // 800 pixels, so 0.85 becomes 0.90, and 120 down is 0.15, which gives 0.70. A drag of -400
    // would give 1.35 and is held at 0.95.
    struct Case {
        double dy;
        double fraction;
    };
    // The window is 800 high; the sheet starts at 85 % = 680 pixels.
    const Case cases[] = {
        {-40, 0.90},  {-80, 0.95},  // up to the top of the range exactly
        {-400, 0.95},               // far past it
        {120, 0.70},  {280, 0.50},  // down to the bottom of the range exactly
        {700, 0.50},                // far past it
    };
    for (const Case& c : cases) {
        // Each case opens a new sheet, so that every drag starts from 85 % and not from where the
        // previous one ended.
        openSheet();
        dragVertically(sheet->handle(), c.dy);
        EXPECT_NEAR(sheet->heightFraction(), c.fraction, 1e-9) << "drag by " << c.dy;
        EXPECT_EQ(panelHeight(), qRound(800 * c.fraction)) << "drag by " << c.dy;
        EXPECT_EQ(sheet->handle()->value(), qRound(100 * c.fraction));
        sheet->dismiss();
        ASSERT_TRUE(waitUntilDeleted(sheet));
    }
}

TEST_F(BottomSheetTest, TheHandleResizesFromTheKeyboardAndForAssistiveTechnology) {
    openSheet();
    SheetDragHandle* handle = sheet->handle();
    handle->setFocus();
    struct Step {
        Qt::Key key;
        int percent;
    };
    // The steps build on each other, starting at 85. The arrows move by 5 and the page keys by 15,
    // while Home and End go to the limits. The second Up at 95 and the Down at 50 change nothing,
    // because the value is held in its range.
    const Step steps[] = {{Qt::Key_Up, 90},       {Qt::Key_Up, 95},   {Qt::Key_Up, 95},
                          {Qt::Key_Home, 50},     {Qt::Key_Down, 50}, {Qt::Key_PageUp, 65},
                          {Qt::Key_PageDown, 50}, {Qt::Key_End, 95},  {Qt::Key_Down, 90}};
    for (const Step& step : steps) {
        QTest::keyClick(handle, step.key);
        EXPECT_EQ(handle->value(), step.percent) << "after key " << step.key;
        // One percent of the 800 pixel window is 8 pixels.
        EXPECT_EQ(panelHeight(), 8 * step.percent);
    }

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(handle);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Slider);
    EXPECT_EQ(access->text(QAccessible::Name), "Resize sheet");
    // 90 is where the last key step left the handle.
    EXPECT_EQ(access->text(QAccessible::Value), "90%");
    QAccessibleValueInterface* value = access->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 50);
    EXPECT_EQ(value->maximumValue().toInt(), 95);
    // The accessible value is in percent too: 70 gives 560 pixels, and 20 is raised to 50, which
    // gives 400.
    value->setCurrentValue(70);
    EXPECT_EQ(panelHeight(), 560);
    value->setCurrentValue(20);
    EXPECT_EQ(panelHeight(), 400) << "clamped to half the window";
}

TEST_F(BottomSheetTest, EscapeTheScrimAndCloseEachCloseItAndTheFocusComesBack) {
    enum class Way { escape, scrim, closeButton };
    for (Way way : {Way::escape, Way::scrim, Way::closeButton}) {
        openSheet();
        QSignalSpy closed(sheet.data(), &BottomSheet::closed);
        ASSERT_TRUE(sheet->isAncestorOf(focused())) << "the focus moved into the sheet";
        // The handle and "Close" come earlier in the Tab order, but opening passes them over and
        // goes to the content.
        EXPECT_EQ(focused()->objectName(), "first") << "on the content's first control";

        // A press on the sheet itself (its title row) closes nothing.
        QTest::mouseClick(sheet->titleLabel(), Qt::LeftButton);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(closed.count(), 0);

        switch (way) {
            case Way::escape:
                // Sent to the native window, not to a chosen widget, so that the key takes Qt's
                // usual route through shortcuts and the focus.
                QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
                break;
            case Way::scrim:
                // Over the "Below" button: the scrim takes the click.
                QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                                  below->geometry().center());
                break;
            case Way::closeButton:
                EXPECT_EQ(sheet->closeButton()->accessibleName(), "Close");
                sheet->closeButton()->click();
                break;
        }
        // The signal is expected at once, before the sheet is deleted, which the next line waits
        // for.
        EXPECT_EQ(closed.count(), 1) << static_cast<int>(way);
        ASSERT_TRUE(waitUntilDeleted(sheet)) << static_cast<int>(way);
        EXPECT_EQ(focused(), field) << static_cast<int>(way);
    }
}

TEST_F(BottomSheetTest, TheWindowBelowGetsNoClicksKeysOrShortcutsWhileItIsOpen) {
    QSignalSpy pressed(below, &QPushButton::clicked);
    int shortcutRuns = 0;
    // Both shortcuts belong to the window below. Escape is the harder one, because the sheet uses
    // the same key and must keep it from running here.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    auto* save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), &window);
    QObject::connect(escape, &QShortcut::activated, [&] { ++shortcutRuns; });
    QObject::connect(save, &QShortcut::activated, [&] { ++shortcutRuns; });

    openSheet();
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 0);
    // A key aimed straight at a covered widget is dropped too.
    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(field->text(), "");
    // Focus handed to a covered widget comes back into the sheet.
    field->setFocus();
    // The request is not just refused: the focus has to end up on a widget inside the sheet.
    EXPECT_TRUE(sheet->isAncestorOf(focused()));

    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(shortcutRuns, 0) << "Escape closed the sheet, not the window's shortcut";
    ASSERT_TRUE(waitUntilDeleted(sheet));

    // A second sheet, since Escape has closed the first. The click on the button's place lands on
    // the scrim and closes this one.
    openSheet();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, below->geometry().center());
    EXPECT_EQ(pressed.count(), 0);
    ASSERT_TRUE(waitUntilDeleted(sheet));

    // Closed, the window is itself again.
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    // This also gives the zeros above their meaning: the same key does run the shortcut once the
    // sheet is gone, so it was the sheet that held it back.
    EXPECT_EQ(shortcutRuns, 1);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, below->geometry().center());
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(BottomSheetTest, TabAndShiftTabWrapAroundInsideTheSheet) {
    openSheet();
    // In order: the handle, "Close", then the content's three buttons.
    const QList<QWidget*> chain{
        sheet->handle(), sheet->closeButton(), sheet->findChild<QWidget*>("first"),
        sheet->findChild<QWidget*>("second"), sheet->findChild<QWidget*>("third")};
    sheet->handle()->setFocus();
    // Runs one step past the last entry. With five entries, i = 5 gives index 0, so the final Tab
    // has to wrap round to the handle.
    for (int i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(focused(), chain[i % chain.size()]) << "Tab " << i;
    }
    // Starts on the handle, where the loop ended, and goes back across the same seam.
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), chain.back()) << "Shift+Tab from the first goes to the last";
}

}  // namespace
}  // namespace orvella
