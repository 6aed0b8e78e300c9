/*
 * Draws the logo as an open ring with a letter inside, both sized as fractions of the shorter side
 * of the area. The geometry is computed without a painter, in coordinates starting at zero;
 * paintBrandLogo() moves it to the target area and draws the ring with a pen, then the letter as a
 * filled path. BrandLogo is a fixed-size widget around that function, which can also paint on any
 * other painter.
 */
#include "presentation/shared/brand_logo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "presentation/shared/brand_accessibility.h"
#include "theme/text_theme.h"

namespace orvella {
namespace {

// The monogram is laid out at this size and scaled, so any logo size is exact
// rather than rounded to a whole font pixel size.
constexpr int kReferenceLetterSize = 200;

QFont referenceLetterFont() {
    QFont font(kDisplayFontFamily);
    font.setPixelSize(kReferenceLetterSize);
    font.setWeight(QFont::ExtraBold);
    return font;
}

double toDegrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace

// For a 100 by 100 area the ring radius is 38 and the stroke 13, so the ring reaches 44.5 from the
// centre and stays inside. The letter is 48 high and its box starts at 50 - 24 + 3.5 = 29.5.
BrandLogoGeometry BrandLogoGeometry::compute(QSizeF area, double letterWidth) {
    BrandLogoGeometry g;
    g.side = std::min(area.width(), area.height());
    g.centre = QPointF(area.width() / 2.0, area.height() / 2.0);
    g.ringRadius = 0.38 * g.side;
    g.strokeWidth = 0.13 * g.side;
    g.letterSize = 0.48 * g.side;
    // Line height 1.0: the box is as tall as the font size. It sits slightly
    // below the geometric centre.
    g.letterBox =
        QRectF(g.centre.x() - letterWidth / 2.0, g.centre.y() - g.letterSize / 2.0 + 0.035 * g.side,
               letterWidth, g.letterSize);
    return g;
}

// Gives the letter's advance for a font size of one pixel; multiplied by a letter size, it is the
// width compute() expects.
double BrandLogoGeometry::letterWidthPerPixel() {
    const QFontMetricsF metrics(referenceLetterFont());
    return metrics.horizontalAdvance(QString(QChar(kBrandInitial))) / kReferenceLetterSize;
}

QPointF BrandLogoGeometry::ringPoint(double angle) const {
    return centre + QPointF(ringRadius * std::cos(angle), ringRadius * std::sin(angle));
}

QPainterPath BrandLogoGeometry::ringPath() const {
    // Starting at the arc's first point matters, since arcTo() draws a line from the current point
    // to the arc.
    QPainterPath path(ringPoint(kStartAngle));
    const QRectF circle(centre.x() - ringRadius, centre.y() - ringRadius, 2 * ringRadius,
                        2 * ringRadius);
    // QPainterPath measures angles counter-clockwise on screen: negate both.
    path.arcTo(circle, toDegrees(-kStartAngle), toDegrees(-kSweepAngle));
    return path;
}

QPainterPath brandLetterPath(double letterSize) {
    const QFont font = referenceLetterFont();
    const QFontMetricsF metrics(font);
    // Line height 1.0 shares the font size between ascent and descent in
    // proportion, which puts the baseline here.
    const double baseline =
        kReferenceLetterSize * metrics.ascent() / (metrics.ascent() + metrics.descent());
    QPainterPath path;
    path.addText(0, baseline, font, QString(QChar(kBrandInitial)));
    QTransform scale;
    scale.scale(letterSize / kReferenceLetterSize, letterSize / kReferenceLetterSize);
    // The path's origin is the top left of the letter box, so callers only have to translate it
    // there.
    return scale.map(path);
}

void paintBrandLogo(QPainter& painter, const QRectF& area, const QColor& arcColor,
                    const QColor& letterColor) {
    const double letterWidthPerPixel = BrandLogoGeometry::letterWidthPerPixel();
    const double side = std::min(area.width(), area.height());
    const BrandLogoGeometry g =
        BrandLogoGeometry::compute(area.size(), letterWidthPerPixel * 0.48 * side);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    QPen ring(arcColor, g.strokeWidth);
    ring.setCapStyle(Qt::RoundCap);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(g.ringPath());

    painter.setPen(Qt::NoPen);
    painter.setBrush(letterColor);
    painter.drawPath(brandLetterPath(g.letterSize).translated(g.letterBox.topLeft()));
    painter.restore();
}

BrandLogo::BrandLogo(double size, QColor arcColor, QColor letterColor, QWidget* parent)
    : QWidget(parent), size_(size), arcColor_(arcColor), letterColor_(letterColor) {
    installBrandAccessibility();
    // Rounded up so a fractional size is not cut off: 47.5 gives a 48-pixel widget, while painting
    // still uses 47.5.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("Orvella logo"));
}

void BrandLogo::setArcColor(const QColor& color) {
    if (color != arcColor_) {
        arcColor_ = color;
        update();
    }
}

void BrandLogo::setLetterColor(const QColor& color) {
    if (color != letterColor_) {
        letterColor_ = color;
        update();
    }
}

QSize BrandLogo::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void BrandLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBrandLogo(painter, QRectF(0, 0, size_, size_), arcColor_, letterColor_);
}

}  // namespace orvella
