/*
 * Paints a ring that either shows a fraction or turns while the amount is unknown. Whether a value
 * is set decides both the drawing and whether the motion runs; the motion supplies a phase that
 * each repaint turns into an arc or an opacity.
 */
#include "presentation/shared/circular_progress_indicator.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "presentation/shared/indeterminate_motion.h"
#include "theme/app_theme.h"

namespace orvella {

CircularProgressIndicator::CircularProgressIndicator(QWidget* parent, int diameter)
    : QWidget(parent), diameter_(diameter), spin_(new IndeterminateMotion(this, 1400)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Loading"));
}

void CircularProgressIndicator::setValue(std::optional<double> value) {
    // Out-of-range fractions are pinned, so 1.2 draws a full ring. The value must be stored before
    // updateSpinning(), which reads it.
    value_ = value ? std::optional<double>(std::clamp(*value, 0.0, 1.0)) : std::nullopt;
    updateSpinning();
    update();
}

void CircularProgressIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateSpinning();
}

void CircularProgressIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateSpinning();
}

void CircularProgressIndicator::updateSpinning() {
    // Worked out afresh on each value change, show and hide, so the order of those events does not
    // matter.
    spin_->setRunning(!value_ && isVisible());
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
    const ProgressStyle& style = AppTheme::of(this)->components.progress;
    // A ninth of the diameter, 4 at 36, and never thinner than 2, which applies below 18.
    const double stroke = std::max(2.0, diameter_ / 9.0);
    // The pen straddles the outline, half a stroke on each side, so the circle is inset to keep
    // its edge inside: at 36 the side is 32, starting at 2.
    const double side = std::min(width(), height()) - stroke;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style.track, stroke));
    painter.drawEllipse(circle);

    QPen arc(style.indicator, stroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt's arcs take sixteenths of a degree, counter-clockwise from three o'clock.
    if (value_) {
        // Starts at twelve o'clock; the negative span runs clockwise, so 0.25 gives -1440, a
        // quarter turn.
        painter.drawArc(circle, 90 * 16, static_cast<int>(-360 * 16 * *value_));
        return;
    }
    const double phase = spin_->phase();
    if (IndeterminateMotion::pulsing()) {
        // Nothing turns: the whole ring breathes.
        painter.setOpacity(IndeterminateMotion::pulseOpacity(phase));
        painter.drawEllipse(circle);
        return;
    }
    // The arc grows during the first half of a cycle and shrinks during the
    // second, while the whole turns.
    const double grow = std::sin(phase * 3.14159265358979);
    // The length goes from 20 degrees at phase 0 to 270 at 0.5 and back to 20 at 1. The start
    // moves 720 degrees, two whole turns, so one cycle joins the next without a jump.
    const double length = 20 + 250 * grow;
    const double start = 90 - phase * 720;
    painter.drawArc(circle, static_cast<int>(start * 16), static_cast<int>(-length * 16));
}

}  // namespace orvella
