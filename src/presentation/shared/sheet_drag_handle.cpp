/*
 * Turns pointer drags, keys and accessibility actions on a sheet's grip into signals, and leaves
 * the resizing to whoever listens. A drag reports pixel offsets from the press, while keys and
 * assistive technologies request a percentage. No request changes the stored value: the owner
 * applies the height and then calls setValue, which tells assistive technologies about it.
 */
#include "presentation/shared/sheet_drag_handle.h"

#include <algorithm>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "presentation/shared/value_accessible.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

QAccessibleInterface* sheetDragHandleFactory(const QString& className, QObject* object) {
    // The string must match the class name with its namespace as Qt's meta-object reports it. If
    // the class is renamed or moved without changing it, the slider interface is no longer
    // created.
    if (className == QLatin1String("orvella::SheetDragHandle")) {
        if (auto* handle = qobject_cast<SheetDragHandle*>(object)) {
            return new ValueAccessible(
                handle,
                [handle] {
                    return ValueAccessible::Value{
                        .current = handle->value(),
                        .minimum = handle->minimum(),
                        .maximum = handle->maximum(),
                        .step = handle->step(),
                        .text = QStringLiteral("%1%").arg(handle->value())};
                },
                [handle](int percent) { emit handle->valueRequested(percent); });
        }
    }
    // Null tells Qt that this factory does not handle the object, so others can be asked.
    return nullptr;
}

}  // namespace

SheetDragHandle::SheetDragHandle(const QString& name, QWidget* parent) : QWidget(parent) {
    // A static local runs its initialiser once per process, so creating many handles still
    // installs a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(sheetDragHandleFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("sheetDragHandle"));
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeVerCursor);
    setFixedHeight(kHeight);
}

void SheetDragHandle::setRange(int minimum, int maximum, int step) {
    minimum_ = minimum;
    // Keeps the range and step usable: setRange(50, 40, 0) stores 50 to 50 with a step of 1. The
    // current value is left as it is.
    maximum_ = std::max(minimum, maximum);
    step_ = std::max(step, 1);
}

void SheetDragHandle::setValue(int percent) {
    // Repeating the same value sends no accessibility event, so an owner may call this on each
    // layout pass without causing repeated announcements.
    if (percent == value_) {
        return;
    }
    value_ = percent;
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
}

void SheetDragHandle::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const StudioTheme theme = StudioTheme::of(this);
    painter.setPen(Qt::NoPen);
    const bool active = hasFocus() || dragging_;
    painter.setBrush(active ? theme.accent : theme.line);
    const QPointF c = QRectF(rect()).center();
    const double width = active ? 48 : 40;
    painter.drawRoundedRect(QRectF(c.x() - width / 2, c.y() - 2, width, 4), 2, 2);
}

void SheetDragHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    // Global coordinates keep the offset right when the handle itself moves with the sheet. A
    // press at 600 followed by a move to 540 reports -60, measured from the press and not from the
    // last move.
    pressY_ = event->globalPosition().y();
    emit dragStarted();
    update();
}

void SheetDragHandle::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        emit dragged(event->globalPosition().y() - pressY_);
    }
}

void SheetDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        // Sends the final offset before the drag ends, as the pointer may have moved since the
        // last move event.
        emit dragged(event->globalPosition().y() - pressY_);
        dragging_ = false;
        update();
    }
}

void SheetDragHandle::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            // Requests are relative to the last value given to setValue and are not clamped here:
            // at 98 with a step of 5, Up asks for 103.
            emit valueRequested(value_ + step_);
            return;
        case Qt::Key_Down:
            emit valueRequested(value_ - step_);
            return;
        case Qt::Key_PageUp:
            emit valueRequested(value_ + 3 * step_);
            return;
        case Qt::Key_PageDown:
            emit valueRequested(value_ - 3 * step_);
            return;
        case Qt::Key_Home:
            emit valueRequested(minimum_);
            return;
        case Qt::Key_End:
            emit valueRequested(maximum_);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void SheetDragHandle::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The bar is wider and accented while focused, so a focus change needs a repaint.
    update();
}

void SheetDragHandle::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace orvella
