/*
 * Keeps the whole text apart from the text QLabel shows, and cuts it anew whenever the text,
 * width, font or style changes.
 */
#include "presentation/shared/elided_label.h"

#include <QEvent>

namespace orvella {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // Keeps markup in the text literal, so a cut can't split a tag.
    setTextFormat(Qt::PlainText);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
    fullText_ = text;
    setAccessibleName(text);
    elide();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    // Measured on the whole text; measuring the cut text would keep the label from asking for its
    // full width again.
    return {fontMetrics().horizontalAdvance(fullText_) + m.left() + m.right() + 1,
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3,
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        elide();
    }
}

void ElidedLabel::elide() {
    const QString shown = fontMetrics().elidedText(fullText_, Qt::ElideRight, width());
    setToolTip(shown == fullText_ ? QString() : fullText_);
    // Skipping an unchanged text spares a needless layout update on each resize.
    if (shown != text()) {
        setText(shown);
    }
}

}  // namespace orvella
