/*
 * Drives a repeating phase with an animation and repaints the owning widget at each new value. The
 * widget switches it with setRunning() and reads phase() while painting, choosing between movement
 * and a pulse by pulsing().
 */
#include "presentation/shared/indeterminate_motion.h"

#include <cmath>
#include <numbers>

#include <QVariantAnimation>
#include <QWidget>

#include "presentation/shared/platform_accessibility.h"

namespace orvella {

IndeterminateMotion::IndeterminateMotion(QWidget* widget, int cycleMilliseconds)
    : QObject(widget), cycle_(new QVariantAnimation(this)) {
    cycle_->setStartValue(0.0);
    cycle_->setEndValue(1.0);
    cycle_->setDuration(cycleMilliseconds);
    // A loop count of -1 repeats until stop() is called.
    cycle_->setLoopCount(-1);
    connect(cycle_, &QVariantAnimation::valueChanged, widget, [this, widget](const QVariant& v) {
        phase_ = v.toDouble();
        widget->update();
    });
}

void IndeterminateMotion::setRunning(bool running) {
    if (running && cycle_->state() != QAbstractAnimation::Running) {
        cycle_->start();
    } else if (!running && cycle_->state() == QAbstractAnimation::Running) {
        // phase_ keeps its last value; the next start begins a new cycle at 0.
        cycle_->stop();
    }
}

bool IndeterminateMotion::isRunning() const {
    return cycle_->state() == QAbstractAnimation::Running;
}

bool IndeterminateMotion::pulsing() {
    return reducedMotionRequested();
}

double IndeterminateMotion::pulseOpacity(double phase) {
    // Phase 0 gives 1, phase 0.25 gives 0.675 and phase 0.5 gives 0.35; phase 1 equals phase 0, so
    // the loop has no jump.
    return 0.35 + 0.65 * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * phase));
}

}  // namespace orvella
