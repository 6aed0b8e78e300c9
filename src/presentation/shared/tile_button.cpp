/*
 * Keeps the hover flag in step with enter and leave events, and turns Return and Enter into a
 * click; other keys go on to QAbstractButton, which handles Space.
 */
#include "presentation/shared/tile_button.h"

#include <QKeyEvent>

namespace orvella {

TileButton::TileButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TileButton::hoverChanged(bool) {
    update();
}

void TileButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    // The flag is set first, so an override that reads isHovered() sees the new state.
    hoverChanged(true);
    QAbstractButton::enterEvent(event);
}

void TileButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    hoverChanged(false);
    QAbstractButton::leaveEvent(event);
}

void TileButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace orvella
