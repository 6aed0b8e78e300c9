// Assistive technology's Toggle on a checkable button does what a click does,
// and the button is otherwise presented as before.

#include "presentation/shared/button_accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "presentation/shared/segmented_button.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::waitUntil;

// Qt creates the interface on first request and keeps it in its own cache, so callers must not
// delete it.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Goes through the named action, as assistive technology does. The button is pressed at once but
// the click follows later from the event loop, so callers have to wait for its effect.
void toggle(QWidget* widget) {
    accessible(widget)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// The workflow switcher's case: a control that acts on clicks must see one.
TEST(ButtonAccessibility, ToggleOnASegmentSelectsItAsAClickWould) {
    SegmentedButton segments(
        {{QStringLiteral("Auto Render"), QString(), QStringLiteral("auto")},
         {QStringLiteral("Custom Editor"), QString(), QStringLiteral("custom")}});
    segments.setSelectedIndex(0);
    segments.show();
    // Connected after the first selection, so that setting index 0 above is not counted as a
    // change.
    QSignalSpy changes(&segments, &SegmentedButton::selectionChanged);

    toggle(segments.segmentButton(1));
    // Has to be an ASSERT: the next line reads the first recorded signal, which does not exist if
    // the wait ran out.
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_EQ(changes[0][0].toInt(), 1);
    EXPECT_EQ(segments.selectedIndex(), 1);
    EXPECT_TRUE(segments.segmentButton(1)->isChecked());
    EXPECT_FALSE(segments.segmentButton(0)->isChecked());

    // As with the pointer, the selected segment stays selected.
    toggle(segments.segmentButton(1));
    EXPECT_TRUE(segments.segmentButton(1)->isDown()) << "pressed as a click is";
    // No signal is expected this time, so there is none to wait for. The test waits for the button
    // to come up again instead, then drains the events so that a late signal would still be
    // counted.
    ASSERT_TRUE(waitUntil([&] { return !segments.segmentButton(1)->isDown(); }));
    drainEvents();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(segments.segmentButton(1)->isChecked());
}

TEST(ButtonAccessibility, ToggleClicksAndFlipsAChipButNotADisabledOne) {
    QPushButton chip(QStringLiteral("Blur BG"));
    chip.setCheckable(true);
    chip.show();
    QSignalSpy clicks(&chip, &QPushButton::clicked);

    toggle(&chip);
    ASSERT_TRUE(waitUntil([&] { return clicks.count() == 1; }));
    EXPECT_TRUE(chip.isChecked());
    // The signal carries the state after the flip: true for the first click, when the chip goes
    // from off to on.
    EXPECT_TRUE(clicks[0][0].toBool());
    toggle(&chip);
    ASSERT_TRUE(waitUntil([&] { return clicks.count() == 2; }));
    EXPECT_FALSE(chip.isChecked());

    chip.setEnabled(false);
    // A disabled chip no longer offers Toggle. The action is then asked for anyway, because a
    // client may still hold the name from before.
    EXPECT_FALSE(accessible(&chip)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    toggle(&chip);
    EXPECT_FALSE(chip.isDown());
    // Gives a delayed click the time to arrive; without this the count could still be 2 only
    // because it was read too early.
    drainEvents();
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(chip.isChecked());
}

// Role, name, state and actions stay what assistive technology saw before.
TEST(ButtonAccessibility, CheckableButtonsKeepTheirRoleNameAndState) {
    QWidget row;
    // The ampersand marks the shortcut letter and must not turn up in the accessible name, which
    // is expected to be "Wide".
    auto* chip = new QPushButton(QStringLiteral("&Wide"), &row);
    chip->setCheckable(true);
    chip->setChecked(true);
    auto* radio = new QRadioButton(QStringLiteral("Public"), &row);
    auto* box = new QCheckBox(QStringLiteral("Made for kids"), &row);
    // Without the tristate setting the box would not be a fair case for "mixed": half checked has
    // to be reported as mixed and not as checked.
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    auto* named = new QPushButton(&row);
    named->setCheckable(true);
    // This button has no text, so its accessible name is the one source for the name expected
    // below.
    named->setAccessibleName(QStringLiteral("Loop playback"));
    auto* plain = new QPushButton(QStringLiteral("Export"), &row);
    row.show();

    // One row for each checkable button. A checkable push button is expected to have the role of a
    // check box, while the radio button keeps its own.
    const struct {
        QWidget* button;
        QAccessible::Role role;
        const char* name;
        bool checked;
        bool mixed;
    } cases[] = {
        {chip, QAccessible::CheckBox, "Wide", true, false},
        {radio, QAccessible::RadioButton, "Public", false, false},
        {box, QAccessible::CheckBox, "Made for kids", false, true},
        {named, QAccessible::CheckBox, "Loop playback", false, false},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = accessible(c.button);
        ASSERT_NE(iface, nullptr) << c.name;
        EXPECT_EQ(iface->role(), c.role) << c.name;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_TRUE(iface->state().checkable) << c.name;
        // The state flags are one-bit integers; converting them lets them be compared with, and
        // printed as, bool.
        EXPECT_EQ(bool(iface->state().checked), c.checked) << c.name;
        EXPECT_EQ(bool(iface->state().checkStateMixed), c.mixed) << c.name;
        // Toggle has to come first, as the main action. On an empty list value(0) gives an empty
        // string, so the check fails instead of reading past the end.
        EXPECT_EQ(iface->actionInterface()->actionNames().value(0),
                  QAccessibleActionInterface::toggleAction())
            << c.name;
    }
    // A button that does not check keeps Qt's own Press.
    EXPECT_EQ(accessible(plain)->role(), QAccessible::Button);
    EXPECT_EQ(accessible(plain)->actionInterface()->actionNames().value(0),
              QAccessibleActionInterface::pressAction());
}

}  // namespace
}  // namespace orvella
