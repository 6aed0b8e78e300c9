#pragma once

#include <array>

#include <QPolygonF>
#include <QRectF>
#include <QWidget>

namespace orvella {

struct StudioTheme;

// The frame drawing's shapes for an area, computed apart from painting.
struct StudioSignatureGeometry {
    static constexpr double kAspectRatio = 2.6;  // width ÷ height

    QRectF area;
    QRectF pictureFrame;
    QPointF sunCentre;
    double sunRadius = 0;
    QPolygonF mountains;  // drawn clipped to the picture frame
    QRectF cropMarker;    // an outline, stroke width 1
    std::array<QRectF, 13> rulerTicks;
    std::array<QRectF, 5> swatches;  // the middle one is the accent

    static StudioSignatureGeometry compute(QSizeF area);
};

void paintStudioSignature(QPainter& painter, const QRectF& area, const StudioTheme& theme);

// A decorative picture frame with a sun, mountains, a crop marker, a ruler and
// a swatch column, in the theme in force; always 2.6 times as wide as it is
// high. Hidden from assistive technologies.
class StudioSignature : public QWidget {
    Q_OBJECT

public:
    explicit StudioSignature(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace orvella
