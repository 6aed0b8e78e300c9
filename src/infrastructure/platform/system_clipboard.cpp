/*
 * Writes text to the clipboard and reports success only when the text read back equals what was
 * written.
 */
#include "infrastructure/platform/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace orvella {

bool SystemClipboard::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(text);
    return clipboard->text() == text;
}

}  // namespace orvella
