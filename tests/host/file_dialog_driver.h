#pragma once

// Drives a QFileDialog the way a user does: types into its name field and
// presses its Open or Save button, found by object name. Runs from inside the
// dialog's own event loop, started by a polling timer.

#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvella::test {

// Waits (polling, from the dialog's own nested event loop) for a visible
// top-level widget of type T and hands it to `act` once.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<T*>(widget);
            if (found != nullptr && found->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(found);
                return;
            }
        }
    });
    timer->start();
}

inline void typeName(QFileDialog* dialog, const QString& folder, const QString& text) {
    dialog->setDirectory(folder);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(text);
}

// Presses Open or Save.
inline void pressAccept(QFileDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            ASSERT_TRUE(button->isEnabled());
            button->click();
            return;
        }
    }
    FAIL() << "the dialog has no accept button";
}

}  // namespace orvella::test
