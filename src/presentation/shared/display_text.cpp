/*
 * Draws unwrapped lines of text, one below the other, in boxes of a chosen height. The size hint
 * and the painting share the same box height and font, so the widget's fixed height holds exactly
 * the lines drawn.
 */
#include "presentation/shared/display_text.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

namespace orvella {

DisplayText::DisplayText(QList<Line> lines, QFont font, double lineHeight, QWidget* parent)
    : QWidget(parent), lines_(std::move(lines)), font_(std::move(font)), lineHeight_(lineHeight) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text());
}

void DisplayText::setFont(const QFont& font) {
    font_ = font;
    // The size hint depends on the font, so the layout must ask again; a change of alignment only
    // needs a repaint.
    updateGeometry();
    update();
}

void DisplayText::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QString DisplayText::text() const {
    QStringList texts;
    for (const Line& line : lines_) {
        texts << line.text;
    }
    return texts.join('\n');
}

double DisplayText::lineBox() const {
    // The font must be sized in pixels, as pixelSize() is -1 for one sized in points. 40 px at 1.1
    // gives 44.
    return font_.pixelSize() * lineHeight_;
}

QSize DisplayText::sizeHint() const {
    const QFontMetricsF metrics(font_);
    double width = 0;
    for (const Line& line : lines_) {
        width = std::max(width, metrics.horizontalAdvance(line.text));
    }
    // One spare pixel beyond the rounded-up width: 120.3 becomes 122.
    return {static_cast<int>(std::ceil(width)) + 1,
            static_cast<int>(std::ceil(lineBox() * lines_.size()))};
}

void DisplayText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    const QFontMetricsF metrics(font_);
    const double box = lineBox();
    // The line box is split between ascent and descent in the font's own ratio.
    const double total = metrics.ascent() + metrics.descent();
    // With a box of 44, ascent 30 and descent 10, the baseline is 33 down. Metrics of zero would
    // divide by zero, so the bottom of the box is used.
    const double baseline = total > 0 ? box * metrics.ascent() / total : box;
    for (int i = 0; i < lines_.size(); ++i) {
        const double width = metrics.horizontalAdvance(lines_[i].text);
        double x = 0;
        if (alignment_ & Qt::AlignHCenter) {
            // A line wider than the widget starts at the left edge, so its beginning stays
            // visible.
            x = (width < this->width()) ? (this->width() - width) / 2 : 0;
        } else if (alignment_ & Qt::AlignRight) {
            x = this->width() - width;
        }
        painter.setPen(lines_[i].color);
        painter.drawText(QPointF(x, i * box + baseline), lines_[i].text);
    }
}

}  // namespace orvella
