/*
 * Paints a filled rectangle with rounded corners and an optional border; the setters store new
 * values and ask for a repaint.
 */
#include "presentation/shared/rounded_box.h"

#include <QPainter>

namespace orvella {

RoundedBox::RoundedBox(QWidget* parent, QColor fill, QColor border, double radius,
                       double borderWidth)
    : QWidget(parent), fill_(fill), border_(border), radius_(radius), borderWidth_(borderWidth) {}

void RoundedBox::setFill(const QColor& fill) {
    if (fill != fill_) {
        fill_ = fill;
        update();
    }
}

void RoundedBox::setBorder(const QColor& border, double width) {
    border_ = border;
    borderWidth_ = width;
    update();
}

void RoundedBox::setRadius(double radius) {
    radius_ = radius;
    update();
}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool bordered = border_.alpha() > 0 && borderWidth_ > 0;
    // Half of the pen falls outside the outline: at width 2 the inset is 1, so a widget 100 wide
    // keeps its stroke between 0 and 100.
    const double inset = bordered ? borderWidth_ / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(bordered ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
    painter.drawRoundedRect(box, radius_, radius_);
}

}  // namespace orvella
