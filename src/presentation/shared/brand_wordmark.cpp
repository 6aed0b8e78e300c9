/*
 * Lays out and paints the product name as one row of fixed size, led by the logo when asked. One
 * pure function places the parts from a font size and a measured text width. The size hint and the
 * painting both go through it, so the space reserved matches what is drawn. Nothing is cached:
 * each call measures the text again.
 */
#include "presentation/shared/brand_wordmark.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "presentation/shared/brand_logo.h"
#include "theme/studio_theme.h"
#include "theme/text_theme.h"

namespace orvella {

// The taller part sets the row's height and the other is centred in it. At size 20 with the logo,
// the logo is 35 square, the gap 11, and the text starts at x 46, y 7.5; without it the text
// starts at 0, 0 and the row is 20 high.
BrandWordmarkGeometry BrandWordmarkGeometry::compute(int size, bool withLogo, double textWidth) {
    const double logoSide = withLogo ? 1.75 * size : 0.0;
    const double gap = withLogo ? 0.55 * size : 0.0;
    const double lineHeight = size;
    const double height = std::max(logoSide, lineHeight);
    BrandWordmarkGeometry g;
    if (withLogo) {
        g.logo = QRectF(0, (height - logoSide) / 2.0, logoSide, logoSide);
    }
    g.text = QRectF(logoSide + gap, (height - lineHeight) / 2.0, textWidth, lineHeight);
    g.size = QSizeF(logoSide + gap + textWidth, height);
    return g;
}

BrandWordmark::BrandWordmark(int size, bool withLogo, QWidget* parent)
    : QWidget(parent), size_(size), withLogo_(withLogo) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Orvella"));
}

QFont BrandWordmark::wordmarkFont(int size) {
    QFont font(kDisplayFontFamily);
    font.setPixelSize(size);
    font.setWeight(QFont::ExtraBold);
    // Scales with the size (1.2 px at 20) and counts in the measured advance, so measuring and
    // drawing must use this same font.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.06 * size);
    return font;
}

BrandWordmarkGeometry BrandWordmark::geometry() const {
    const QFontMetricsF metrics(wordmarkFont(size_));
    return BrandWordmarkGeometry::compute(size_, withLogo_,
                                          metrics.horizontalAdvance(QLatin1String(kText)));
}

QSize BrandWordmark::sizeHint() const {
    const QSizeF size = geometry().size;
    // Rounded up, because cutting a fraction off could clip the last letter.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void BrandWordmark::paintEvent(QPaintEvent*) {
    const BrandWordmarkGeometry g = geometry();
    const StudioTheme light = StudioTheme::light();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The row is centred vertically in whatever height the layout gives it.
    painter.translate(0, (height() - g.size.height()) / 2.0);
    if (withLogo_) {
        paintBrandLogo(painter, g.logo, light.accent, light.ink);
    }
    const QFont font = wordmarkFont(size_);
    const QFontMetricsF metrics(font);
    // Ascent plus descent seldom equals the pixel size, so the box is shared in their ratio: with
    // size 20, ascent 18 and descent 6 the baseline lies 15 below the top.
    const double baseline =
        g.text.top() + size_ * metrics.ascent() / (metrics.ascent() + metrics.descent());
    painter.setFont(font);
    painter.setPen(light.ink);
    painter.drawText(QPointF(g.text.left(), baseline), QLatin1String(kText));
}

}  // namespace orvella
