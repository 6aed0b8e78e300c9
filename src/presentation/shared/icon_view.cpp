/*
 * Paints one named icon into a fixed square widget. The setters store a changed name or colour and
 * request a repaint; paintEvent asks the shared provider for the pixmap each time and keeps none.
 */
#include "presentation/shared/icon_view.h"

#include <QPainter>

#include "theme/icon_provider.h"

namespace orvella {

IconView::IconView(QString name, QColor color, int size, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), color_(std::move(color)), size_(size) {
    setFixedSize(size, size);
}

void IconView::setIcon(const QString& name) {
    if (name != name_) {
        name_ = name;
        update();
    }
}

void IconView::setColor(const QColor& color) {
    if (color != color_) {
        color_ = color;
        update();
    }
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pixel ratio is read at paint time, so it follows the widget to another screen.
    const QPixmap picture =
        IconProvider::shared().pixmap(name_, color_, QSize(size_, size_), devicePixelRatioF());
    painter.drawPixmap(QRect(0, 0, size_, size_), picture);
}

}  // namespace orvella
