/*
 * Fades and raises a child widget into place, with one controller value as the source of
 * everything drawn. Each change passes through setControllerValue(), which derives the progress,
 * moves the child through the layout and sets the opacity. The first show starts the animation and
 * an application-wide watch for presses. Reaching full progress, by time, by a press or by
 * finish(), removes both the opacity effect and the watch.
 */
#include "presentation/shared/brand_entrance.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QVariantAnimation>

#include "presentation/shared/platform_accessibility.h"

namespace orvella {

// Holds the one child and places it `offset` pixels below where it belongs,
// passing every size hint through so the entrance is as large as its child.
class EntranceLayout final : public QLayout {
public:
    explicit EntranceLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~EntranceLayout() override { delete item_; }

    void setOffset(double offset) {
        const int pixels = static_cast<int>(std::lround(offset));
        // Layout runs only when the rounded shift changes, not on every animation step.
        if (pixels != offset_) {
            offset_ = pixels;
            if (item_ != nullptr) {
                setGeometry(geometry());
            }
        }
    }
    int offsetPixels() const { return offset_; }

    void addItem(QLayoutItem* item) override {
        // The layout owns its item and holds just one, so a new one replaces and deletes the old.
        delete item_;
        item_ = item;
    }
    int count() const override { return item_ ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? item_ : nullptr; }
    QLayoutItem* takeAt(int index) override {
        if (index != 0 || item_ == nullptr) {
            return nullptr;
        }
        // Ownership passes to the caller; clearing the pointer keeps the destructor from deleting
        // the item as well.
        return std::exchange(item_, nullptr);
    }
    QSize sizeHint() const override { return item_ ? item_->sizeHint() : QSize(); }
    QSize minimumSize() const override { return item_ ? item_->minimumSize() : QSize(); }
    QSize maximumSize() const override {
        return item_ ? item_->maximumSize() : QLayout::maximumSize();
    }
    Qt::Orientations expandingDirections() const override {
        return item_ ? item_->expandingDirections() : Qt::Orientations();
    }
    bool hasHeightForWidth() const override { return item_ && item_->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return item_ ? item_->heightForWidth(width) : -1;
    }
    void setGeometry(const QRect& rect) override {
        // The base class stores the unshifted rectangle. setOffset() feeds that back in, so shifts
        // replace each other instead of adding up.
        QLayout::setGeometry(rect);
        if (item_ != nullptr) {
            item_->setGeometry(rect.translated(0, offset_));
        }
    }

private:
    QLayoutItem* item_ = nullptr;
    int offset_ = 0;
};

BrandEntrance::BrandEntrance(QWidget* child, Timing timing, QWidget* parent,
                             std::function<bool()> reducedMotion)
    : QWidget(parent),
      child_(child),
      timing_(timing),
      reducedMotion_(reducedMotion ? std::move(reducedMotion) : reducedMotionRequested),
      layout_(new EntranceLayout(this)),
      controller_(new QVariantAnimation(this)) {
    layout_->addWidget(child_);
    // Parent layouts then stretch or fix the entrance just as they would the child.
    setSizePolicy(child_->sizePolicy());

    const auto total = timing_.delay + timing_.duration;
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    controller_->setDuration(
        static_cast<int>(std::max<std::chrono::milliseconds::rep>(total.count(), 0)));
    connect(controller_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setControllerValue(value.toDouble()); });
    connect(controller_, &QVariantAnimation::finished, this, [this] { setControllerValue(1.0); });

    if (reducedMotion_()) {
        finish();
    } else {
        // Created only when there is something to animate, and set to the starting state here so
        // the child does not appear at full opacity first.
        opacity_ = new QGraphicsOpacityEffect(child_);
        child_->setGraphicsEffect(opacity_);
        setControllerValue(0.0);
    }
}

BrandEntrance::~BrandEntrance() {
    stopWatchingPresses();
}

// With a delay of 120 ms and a duration of 240 ms the curve begins at 1/3. A controller value of
// 0.5 gives t = 0.25 and, eased, 1 - 0.75³ ≈ 0.58; a travel of 8 then leaves a shift of about 3.4,
// laid out as 3 pixels.
double BrandEntrance::progressAt(double controllerValue, Timing timing) {
    const double delay = static_cast<double>(timing.delay.count());
    const double total = delay + static_cast<double>(timing.duration.count());
    if (total <= 0 || controllerValue >= 1.0) {
        return 1.0;
    }
    const double begin = delay / total;
    // With a delay but no duration there is no interval to divide by: the child stays hidden until
    // the controller reaches 1.
    if (begin >= 1.0) {
        return controllerValue >= 1.0 ? 1.0 : 0.0;
    }
    const double t = std::clamp((controllerValue - begin) / (1.0 - begin), 0.0, 1.0);
    static const QEasingCurve easeOutCubic(QEasingCurve::OutCubic);
    return easeOutCubic.valueForProgress(t);
}

double BrandEntrance::offset() const {
    return (1.0 - progress_) * timing_.travel;
}

bool BrandEntrance::isAnimating() const {
    return controller_->state() == QAbstractAnimation::Running;
}

void BrandEntrance::finish() {
    if (controller_->state() != QAbstractAnimation::Stopped) {
        controller_->stop();
    }
    // Stopping leaves the controller value where it was, so the end state is set explicitly.
    setControllerValue(1.0);
}

void BrandEntrance::setControllerValue(double value) {
    controllerValue_ = std::clamp(value, 0.0, 1.0);
    const double progress = progressAt(controllerValue_, timing_);
    progress_ = progress;
    layout_->setOffset(offset());
    if (progress >= 1.0) {
        // Fully shown: drop the effect so the child paints directly again.
        if (opacity_ != nullptr) {
            // The widget deletes its effect here, which clears the opacity_ pointer, so repeated
            // calls at full progress skip this.
            child_->setGraphicsEffect(nullptr);
        }
        stopWatchingPresses();
    } else if (opacity_ != nullptr) {
        opacity_->setOpacity(progress);
    }
    emit progressChanged(progress);
}

void BrandEntrance::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts the entrance; hiding and showing again does not replay it.
    if (!opened_) {
        opened_ = true;
        start();
    }
}

void BrandEntrance::start() {
    // Already complete when reduced motion applied at creation or finish() was called before the
    // first show.
    if (progress_ >= 1.0) {
        return;
    }
    if (reducedMotion_() || controller_->duration() == 0) {
        finish();
        return;
    }
    watchingPresses_ = true;
    // Presses go to the child's descendants, not to this widget, so they can be seen only from the
    // application.
    qApp->installEventFilter(this);
    controller_->start();
}

void BrandEntrance::stopWatchingPresses() {
    if (watchingPresses_) {
        watchingPresses_ = false;
        qApp->removeEventFilter(this);
    }
}

bool BrandEntrance::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin ||
                       type == QEvent::TabletPress;
    if (press) {
        auto* target = qobject_cast<QWidget*>(watched);
        if (target != nullptr && (target == child_ || child_->isAncestorOf(target))) {
            finish();  // and let the press through: it still reaches what was pressed
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvella
