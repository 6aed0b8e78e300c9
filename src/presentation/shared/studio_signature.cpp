/*
 * Draws a decorative landscape in a frame from proportions of the area it is given. The geometry
 * is computed first, relative to a zero origin, and the painting function moves the painter to the
 * target area and fills the shapes with theme colours. The widget fits an area of the fixed ratio
 * into its own rectangle, paints there, and repaints when the palette or style changes.
 */
#include "presentation/shared/studio_signature.h"

#include <cmath>

#include <QEvent>
#include <QPainter>

#include "presentation/shared/brand_accessibility.h"
#include "theme/studio_theme.h"

namespace orvella {

StudioSignatureGeometry StudioSignatureGeometry::compute(QSizeF area) {
    const double w = area.width();
    const double h = area.height();
    StudioSignatureGeometry g;
    g.area = QRectF(QPointF(0, 0), area);
    // Positions and sizes are fractions of the area, so the drawing scales as a whole. An area of
    // 260 × 100 puts the frame at (15.6, 15) with a size of 189.8 × 70.
    g.pictureFrame = QRectF(0.06 * w, 0.15 * h, 0.73 * w, 0.70 * h);
    g.sunCentre = QPointF(0.61 * w, 0.36 * h);
    g.sunRadius = 0.18 * h;
    g.mountains =
        QPolygonF({QPointF(0, h), QPointF(0.35 * w, 0.34 * h), QPointF(0.60 * w, 0.79 * h),
                   QPointF(0.82 * w, 0.53 * h), QPointF(w, h)});
    g.cropMarker = QRectF(0.44 * w, 0.07 * h, 0.22 * w, 0.86 * h);
    for (std::size_t i = 0; i < g.rulerTicks.size(); ++i) {
        // Every third tick, starting with the first, is twice as tall. Those reach the bottom edge
        // exactly, since 0.96 h + 0.04 h = h.
        const double tall = (i % 3 == 0) ? 0.04 * h : 0.02 * h;
        g.rulerTicks[i] = QRectF(0.06 * w + static_cast<double>(i) * 0.061 * w, 0.96 * h, 1, tall);
    }
    for (std::size_t i = 0; i < g.swatches.size(); ++i) {
        // The step of 0.135 h less the height of 0.075 h leaves gaps of 0.06 h, and the fifth
        // swatch ends at 0.795 h.
        g.swatches[i] =
            QRectF(0.85 * w, 0.18 * h + static_cast<double>(i) * 0.135 * h, 0.07 * w, 0.075 * h);
    }
    return g;
}

void paintStudioSignature(QPainter& painter, const QRectF& area, const StudioTheme& theme) {
    const StudioSignatureGeometry g = StudioSignatureGeometry::compute(area.size());
    painter.save();
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    painter.fillRect(g.area, theme.surfaceMuted);
    painter.fillRect(g.pictureFrame, theme.accentSoft);

    // The clip lasts only until the inner restore. The mountains run down to the full height, past
    // the frame's bottom at 0.85 h, while the crop marker drawn later must extend beyond the frame
    // on purpose of its geometry, from 0.07 h to 0.93 h.
    painter.save();
    painter.setClipRect(g.pictureFrame);
    painter.setBrush(theme.accent);
    painter.drawEllipse(g.sunCentre, g.sunRadius, g.sunRadius);
    painter.setBrush(theme.ink);
    painter.drawPolygon(g.mountains);
    painter.restore();

    painter.setPen(QPen(theme.accent, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(g.cropMarker);

    painter.setPen(Qt::NoPen);
    for (const QRectF& tick : g.rulerTicks) {
        painter.fillRect(tick, theme.accent);
    }
    for (std::size_t i = 0; i < g.swatches.size(); ++i) {
        painter.fillRect(g.swatches[i], i == 2 ? theme.accent : theme.line);
    }
    painter.restore();
}

StudioSignature::StudioSignature(QWidget* parent) : QWidget(parent) {
    installBrandAccessibility();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int StudioSignature::heightForWidth(int width) const {
    // Rounds to the nearest pixel: a width of 310 gives 119.23, so 119.
    return static_cast<int>(std::lround(width / StudioSignatureGeometry::kAspectRatio));
}

QSize StudioSignature::sizeHint() const {
    return {310, heightForWidth(310)};
}

void StudioSignature::paintEvent(QPaintEvent*) {
    // The widget may be given a box of another shape; the drawing keeps its
    // ratio, as wide as fits, centred.
    QRectF area(rect());
    // The tighter dimension decides. A box of 520 × 100 gives min(100, 200) = 100, so the drawing
    // is 260 × 100 with 130 free pixels on each side.
    const double fittedHeight =
        std::min(area.height(), area.width() / StudioSignatureGeometry::kAspectRatio);
    const QSizeF size(fittedHeight * StudioSignatureGeometry::kAspectRatio, fittedHeight);
    area = QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
    QPainter painter(this);
    paintStudioSignature(painter, area, StudioTheme::of(this));
}

void StudioSignature::changeEvent(QEvent* event) {
    // A theme installed on an ancestor arrives as a palette or style change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace orvella
