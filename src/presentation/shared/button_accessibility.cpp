/*
 * Gives Qt's accessibility layer an interface for buttons whose actions go through a simulated
 * click. Once the factory is installed, Qt calls it for an object that needs an interface, and it
 * answers for buttons other than tool buttons. The interface stores no state of its own: role,
 * state, names and actions are worked out from the live button on each query. Whatever it does not
 * handle goes to QAccessibleWidget.
 */
#include "presentation/shared/button_accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace orvella {
namespace {

// The text of a button label without its mnemonic markers ("&Save" → "Save",
// "R&&D" → "R&D").
QString withoutMnemonics(const QString& text) {
    // A marker is skipped and the character after it copied unseen, which is how "&&" yields one
    // "&". An "&" at the very end marks nothing and is kept.
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// Whether a button can be checked is read on every call: the interface is
// made, and kept, as soon as the button sends its first accessibility event,
// which is before its owner makes it checkable.
class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    // A menu outranks being checkable, and actionNames() tests in the same order, so the role and
    // the offered action agree. Among checkable buttons, autoExclusive() separates a radio button
    // from a check box.
    QAccessible::Role role() const override {
        if (menu() != nullptr) {
            return QAccessible::ButtonMenu;
        }
        if (!button()->isCheckable()) {
            return QAccessible::Button;
        }
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        state.checkable = b->isCheckable();
        // Only a QCheckBox can be partly checked. In that case the checked flag is left alone, so
        // the box is not announced as both mixed and checked.
        const auto* box = qobject_cast<const QCheckBox*>(b);
        if (box != nullptr && box->checkState() == Qt::PartiallyChecked) {
            state.checkStateMixed = true;
        } else {
            state.checked = b->isChecked();
        }
        state.pressed = b->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(b)) {
            state.defaultButton = push->isDefault();
        }
        state.hasPopup = menu() != nullptr;
        return state;
    }

    // An accessible name set on the widget wins over the label. A result still empty at the end
    // falls back to the base class, which also answers the other kinds of text.
    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty()) {
                text = withoutMnemonics(button()->text());
            }
        } else if (t == QAccessible::Accelerator && !button()->shortcut().isEmpty()) {
            text = button()->shortcut().toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            // Just one of the three is offered, and none while the button is disabled; the base
            // class's actions follow.
            names << (menu() != nullptr         ? showMenuAction()
                      : button()->isCheckable() ? toggleAction()
                                                : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }

    // Checks the enabled state again, since the button may have been disabled after its actions
    // were listed.
    void doAction(const QString& action) override {
        if (!widget()->isEnabled()) {
            return;
        }
        if (action == showMenuAction() && menu() != nullptr) {
            // The cast is sound because menu() returns non-null only for a QPushButton.
            static_cast<QPushButton*>(button())->showMenu();
            return;
        }
        if (action == toggleAction() || action == pressAction()) {
            // Toggle and Press are both accepted, whichever was offered. animateClick() shows the
            // button down and releases it a moment later, so clicked() arrives after this call has
            // returned.
            button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if ((action == toggleAction() || action == pressAction()) &&
            !button()->shortcut().isEmpty()) {
            return {button()->shortcut().toString()};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // Holds because the constructor takes nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QMenu* menu() const {
        const auto* push = qobject_cast<const QPushButton*>(button());
        return push != nullptr ? push->menu() : nullptr;
    }
};

// Push buttons, check boxes, radio buttons and our own buttons; tool buttons
// keep Qt's interface, which knows their menus and arrows.
QAccessibleInterface* buttonFactory(const QString& /*className*/, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button == nullptr || qobject_cast<QToolButton*>(object) != nullptr) {
        // Null tells Qt that this factory does not handle the object, so it looks further.
        return nullptr;
    }
    return new ButtonAccessible(button);
}

}  // namespace

void installButtonAccessibility() {
    // The initialiser of a local static runs on the first call only, so the factory is registered
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(buttonFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace orvella
