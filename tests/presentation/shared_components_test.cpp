#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include "presentation/shared/segmented_button.h"
#include "presentation/shared/studio_switch.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "support/themed_test_environment.h"

namespace orvella {
namespace {

TEST(ToastHostTest, ActionRunsOnceAndDismissesTheToast) {
    QWidget window;
    window.resize(640, 400);
    window.show();
    auto* host = new ToastHost(&window);
    int undos = 0;
    host->show({.message = "Removed “Clip” from the library. Media files are kept.",
                .actionLabel = "Undo",
                .onAction = [&undos] { ++undos; },
                .duration = std::chrono::seconds(8),
                .persist = true});
    ASSERT_TRUE(host->isShowing());
    QFrame* toast = host->current();
    EXPECT_EQ(toast->findChild<QLabel*>("toastMessage")->text(),
              "Removed “Clip” from the library. Media files are kept.");
    // Floating at the bottom centre, inside the window.
    EXPECT_EQ(toast->geometry().center().x(), window.rect().center().x());
    EXPECT_LE(toast->geometry().bottom(), window.height() - 24);
    // A persisting toast can be closed by hand.
    EXPECT_NE(toast->findChild<QToolButton*>("toastClose"), nullptr);

    QSignalSpy dismissed(host, &ToastHost::dismissed);
    test::press(toast->findChild<QPushButton*>("toastAction"));
    EXPECT_EQ(undos, 1);
    EXPECT_FALSE(host->isShowing());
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
    ASSERT_TRUE(dismissed.wait(5000));
    EXPECT_EQ(dismissed[0][0].value<ToastHost::Dismissal>(), ToastHost::Dismissal::timeout);
    EXPECT_FALSE(host->isShowing());
}

TEST(SegmentedButtonTest, ClickingSelectsOneSegmentAndReportsChangesOnly) {
    SegmentedButton segments(
        {{"Auto Render", "star_shine", "auto"}, {"Custom Editor", "timeline", "custom"}});
    segments.setShowsCheckmark(false);
    QSignalSpy changed(&segments, &SegmentedButton::selectionChanged);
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
    other->setFocus();

    EXPECT_DOUBLE_EQ(field->labelLift(), 0);
    EXPECT_TRUE(field->editor()->placeholderText().isEmpty());

    field->editor()->setFocus();
    EXPECT_DOUBLE_EQ(field->labelLift(), 1);
    EXPECT_EQ(field->editor()->placeholderText(), "What should we call you?");

    other->setFocus();
    EXPECT_DOUBLE_EQ(field->labelLift(), 0);
    field->setText("Émile");
    EXPECT_DOUBLE_EQ(field->labelLift(), 1);
    EXPECT_EQ(field->editor()->accessibleName(), "Creator name");
    qunsetenv("ORVELLA_REDUCE_MOTION");
}

}  // namespace
}  // namespace orvella
