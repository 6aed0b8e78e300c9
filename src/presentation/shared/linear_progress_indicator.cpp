/*
 * Paints a busy bar from the phase of an IndeterminateMotion, which requests the repaints. Show
 * and hide events start and stop that motion, so a hidden bar causes no animation steps. Colours
 * are read from the theme at each paint.
 */
#include "presentation/shared/linear_progress_indicator.h"

#include <algorithm>

#include <QEasingCurve>
#include <QPainter>

#include "presentation/shared/indeterminate_motion.h"
#include "theme/app_theme.h"

namespace orvella {
namespace {

constexpr double kSegment = 0.35;  // of the track's width

}  // namespace

LinearProgressIndicator::LinearProgressIndicator(QWidget* parent)
    : QWidget(parent), sweep_(new IndeterminateMotion(this, 1600)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Loading"));
}

void LinearProgressIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sweep_->setRunning(true);
}

void LinearProgressIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    sweep_->setRunning(false);
}

void LinearProgressIndicator::paintEvent(QPaintEvent*) {
    const ProgressStyle& style = AppTheme::of(this)->components.progress;
    const QRectF track = rect();
    // At the hinted height of 4 the radius is 2, giving round ends; a thinner bar uses half its
    // height.
    const double radius = std::min(track.height() / 2, 2.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.track);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(style.indicator);
    if (IndeterminateMotion::pulsing()) {
        // Nothing moves: the whole bar breathes.
        painter.setOpacity(IndeterminateMotion::pulseOpacity(sweep_->phase()));
        painter.drawRoundedRect(track, radius, radius);
        return;
    }
    // The segment enters at the left edge and leaves at the right.
    const double eased = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(sweep_->phase());
    const double segment = track.width() * kSegment;
    // For a track 160 wide the segment is 56: left runs from -56, just outside, through 52,
    // centred, to 160, just past the right edge. Both ends of the cycle show an empty track, which
    // hides the restart.
    const double left = -segment + eased * (track.width() + segment);
    // Keeps the parts of the segment beyond the track from being painted.
    painter.setClipRect(track);
    painter.drawRoundedRect(QRectF(left, track.top(), segment, track.height()), radius, radius);
}

}  // namespace orvella
