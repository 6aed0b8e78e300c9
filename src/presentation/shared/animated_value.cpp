/*
 * Drives one number by a QVariantAnimation whose steps, like immediate jumps, all go through
 * set(), which stores the value before calling onChange.
 */
#include "presentation/shared/animated_value.h"

#include <QVariantAnimation>

#include "presentation/shared/platform_accessibility.h"

namespace orvella {

AnimatedValue::AnimatedValue(int milliseconds, std::function<void(double)> onChange,
                             QObject* parent)
    : QObject(parent), motion_(new QVariantAnimation(this)), onChange_(std::move(onChange)) {
    motion_->setDuration(milliseconds);
    connect(motion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { set(value.toDouble()); });
}

void AnimatedValue::moveTo(double target, bool animate) {
    motion_->stop();
    if (!animate || reducedMotionRequested()) {
        set(target);
        return;
    }
    // Starting from the current value lets a new target given halfway continue without a jump:
    // stopped at 0.4, it goes on from 0.4.
    motion_->setStartValue(value_);
    motion_->setEndValue(target);
    motion_->start();
}

void AnimatedValue::set(double value) {
    value_ = value;
    if (onChange_) {
        onChange_(value);
    }
}

}  // namespace orvella
