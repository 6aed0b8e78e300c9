#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace orvella {

// The logo's shapes for a paint area, computed apart from any painting so they
// can be checked without a screen. Angles are in radians, measured from the
// positive x axis towards the positive y axis (y points down, so increasing
// angles turn clockwise on screen).
struct BrandLogoGeometry {
    static constexpr double kStartAngle = -2.55;
    static constexpr double kSweepAngle = 5.05;  // the opening of about 1.23 faces left

    double side = 0;  // s, the shorter side of the area
    QPointF centre;
    double ringRadius = 0;   // 0.38 s
    double strokeWidth = 0;  // 0.13 s, round ends
    double letterSize = 0;   // font size of the monogram, 0.48 s
    QRectF letterBox;        // the monogram's line box (line height 1.0)

    // `letterWidth` is the monogram's advance width at `letterSize`.
    static BrandLogoGeometry compute(QSizeF area, double letterWidth);
    // The monogram's width per pixel of font size, as the logo painter measures it.
    static double letterWidthPerPixel();

    QPointF ringPoint(double angle) const;
    // The centre line of the open ring, from the start angle through the sweep.
    QPainterPath ringPath() const;
};

// The monogram: the upper-case initial of the product name.
inline constexpr char16_t kBrandInitial = u'O';

// Paints the logo into `area` (any shape; it is centred in the largest square).
void paintBrandLogo(QPainter& painter, const QRectF& area, const QColor& arcColor,
                    const QColor& letterColor);

// The monogram as a filled outline, its line box's top-left at (0, 0).
QPainterPath brandLetterPath(double letterSize);

// A `size` × `size` logo, announced to assistive technologies as an image
// labelled "Orvella logo".
class BrandLogo : public QWidget {
    Q_OBJECT

public:
    explicit BrandLogo(double size, QColor arcColor, QColor letterColor, QWidget* parent = nullptr);

    double logoSize() const { return size_; }
    QColor arcColor() const { return arcColor_; }
    QColor letterColor() const { return letterColor_; }
    void setArcColor(const QColor& color);
    void setLetterColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
    QColor arcColor_;
    QColor letterColor_;
};

}  // namespace orvella
