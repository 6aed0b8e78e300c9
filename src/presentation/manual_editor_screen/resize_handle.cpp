/*
 * Turns drags and arrow keys into moved signals along one axis. It resizes nothing itself: whoever
 * receives the signal adds up the deltas and sizes the panes.
 */
#include "presentation/manual_editor_screen/resize_handle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "theme/studio_theme.h"

namespace orvella {

ResizeHandle::ResizeHandle(Qt::Orientation orientation, const QString& name, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setAccessibleName(name);
    setToolTip(name);
    // Reached with Tab only, so a mouse drag does not take the focus from the field being edited.
    setFocusPolicy(Qt::TabFocus);
    const bool vertical = orientation == Qt::Vertical;
    setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    if (vertical) {
        setFixedWidth(kThickness);
    } else {
        setFixedHeight(kThickness);
    }
}

double ResizeHandle::along(const QPointF& globalPos) const {
    // Global coordinates, because the strip itself moves as the panes resize, and a position
    // relative to it would shift under a resting pointer.
    return orientation_ == Qt::Vertical ? globalPos.x() : globalPos.y();
}

void ResizeHandle::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const StudioTheme theme = StudioTheme::of(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hasFocus() ? theme.accent : theme.line);
    const QPointF c = rect().center();
    const QRectF line = orientation_ == Qt::Vertical ? QRectF(c.x() - 1, c.y() - 20, 2, 40)
                                                     : QRectF(c.x() - 20, c.y() - 1, 40, 2);
    painter.drawRoundedRect(line, 1, 1);
}

void ResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        last_ = along(event->globalPosition());
    }
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    // Moves with another button held also arrive here, and only a left press starts a drag.
    if (!dragging_) {
        return;
    }
    const double now = along(event->globalPosition());
    // Measured from the previous event, not from the press: positions 300, 304, 302 emit 4 and
    // then -2. Movement across the axis gives 0 and is not reported.
    const double delta = now - last_;
    last_ = now;
    if (delta != 0) {
        emit moved(delta);
    }
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent* /*event*/) {
    dragging_ = false;
}

void ResizeHandle::keyPressEvent(QKeyEvent* event) {
    const bool vertical = orientation_ == Qt::Vertical;
    const int back = vertical ? Qt::Key_Left : Qt::Key_Up;
    const int forward = vertical ? Qt::Key_Right : Qt::Key_Down;
    if (event->key() == back || event->key() == forward) {
        emit moved(event->key() == back ? -10 : 10);
        return;
    }
    // Other keys go to the base class, which leaves them for the parent.
    QWidget::keyPressEvent(event);
}

}  // namespace orvella
