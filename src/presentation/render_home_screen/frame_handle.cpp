/*
 * Draws a focusable bar and turns pointer and key input into signals, without resizing anything
 * itself. A left press stores the pointer's height and emits dragStarted(); each move with the
 * button held then emits the distance from that press. Keys emit signed step counts and need no
 * press before them.
 */
#include "presentation/render_home_screen/frame_handle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {

FrameHandle::FrameHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("foregroundFrameHandle"));
    setCursor(Qt::SizeVerCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Drag to resize the foreground"));
    setAccessibleName(QStringLiteral("Resize foreground"));
}

void FrameHandle::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor bar = theme.ink;
    bar.setAlphaF(hasFocus() ? 0.72 : 0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    painter.drawRect(rect());
    const int size = 20;
    const QPixmap icon = IconProvider::shared().pixmap(QStringLiteral("drag_handle"), Qt::white,
                                                       QSize(size, size), devicePixelRatioF());
    painter.drawPixmap(QPoint((width() - size) / 2, (height() - size) / 2), icon);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The one-pixel inset keeps the 1.5-pixel outline, which is centred on its path, inside
        // the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void FrameHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Global coordinates stay valid when the handle itself moves during the drag; local ones
        // would shift with it.
        pressY_ = event->globalPosition().y();
        emit dragStarted();
    }
}

void FrameHandle::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        // The distance is the total since the press, not since the last move: pressed at 300, the
        // pointer gives 40 at 340 and -10 at 290.
        emit dragged(event->globalPosition().y() - pressY_);
    }
}

void FrameHandle::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            emit stepped(1);
            break;
        case Qt::Key_Up:
            emit stepped(-1);
            break;
        case Qt::Key_PageDown:
            emit stepped(4);
            break;
        case Qt::Key_PageUp:
            emit stepped(-4);
            break;
        default:
            // The base class ignores keys it does not use, so they can travel on to the parent.
            QWidget::keyPressEvent(event);
    }
}

}  // namespace orvella
