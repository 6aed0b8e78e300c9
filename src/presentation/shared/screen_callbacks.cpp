/*
 * Enables buttons and wires their clicks to one callback, or disables them when it is empty.
 */
#include "presentation/shared/screen_callbacks.h"

#include <QAbstractButton>

namespace orvella {

void bindAccountsButtons(QWidget* screen, const OpenAccounts& open,
                         std::initializer_list<QAbstractButton*> buttons) {
    for (QAbstractButton* button : buttons) {
        button->setEnabled(static_cast<bool>(open));
        // Removes all of the button's clicked connections to `screen`, so rebinding cannot stack
        // handlers.
        QObject::disconnect(button, &QAbstractButton::clicked, screen, nullptr);
        if (open) {
            QObject::connect(button, &QAbstractButton::clicked, screen,
                             [open, screen] { open(screen); });
        }
    }
}

}  // namespace orvella
