#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace orvella {

// A button that shows only an icon (in the muted ink of the theme at
// `parent`), with its tooltip as its accessible name and an object name for
// tests: back, remove, open, switch profile, accounts.
QToolButton* makeIconButton(const QString& icon, const QString& tooltip, const QString& objectName,
                            QWidget* parent, int iconSize = 20);

}  // namespace orvella
