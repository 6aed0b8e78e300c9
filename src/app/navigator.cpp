/*
 * Keeps a stack of screens and animates the change between the top two. push, replace and pop
 * first finish any running transition, then update the stack and call begin, which starts the
 * layer and the timer. Each tick passes through applyFrame to the layer's paintEvent. Both the
 * timer's own finish and an early one lead to end, which hides or discards the screens that leave,
 * settles the focus and reports the new top.
 */
#include "app/navigator.h"

#include <cmath>

#include <QApplication>
#include <QPainter>
#include <QVariantAnimation>

#include "app/brand_page_transitions.h"
#include "theme/studio_theme.h"

namespace orvella {

// Draws a transition: the page background, the covered screen dimmed, and
// the moving screen faded and shifted.
class TransitionLayer final : public QWidget {
public:
    explicit TransitionLayer(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("transitionLayer"));
        // It paints every pixel, so Qt does not paint the screens under it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

    // The covered screen is hidden meanwhile: its picture stands in for it.
    void start(QWidget* moving, QWidget* covered) {
        moving_ = moving;
        covered_ = covered;
        // Grabbed before the hide below, while the covered screen still looks as the user saw it.
        coveredPicture_ = covered != nullptr ? covered->grab() : QPixmap();
        if (covered != nullptr) {
            covered->hide();
        }
        setGeometry(parentWidget()->rect());
        show();
        // adopt has just raised the new screen, so the layer must be raised after it to cover
        // both.
        raise();
    }

    // Shows the covered screen again when it stays (a pop brings it back).
    void stop(bool coveredStays) {
        // After a push or replace the covered screen remains hidden.
        if (coveredStays && covered_ != nullptr) {
            covered_->show();
        }
        hide();
        moving_ = nullptr;
        covered_ = nullptr;
        coveredPicture_ = QPixmap();
        movingPicture_ = QPixmap();
    }

    void setRoute(double route) {
        route_ = route;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), StudioTheme::of(this).canvas);
        if (!coveredPicture_.isNull()) {
            painter.setOpacity(BrandPageTransitionsBuilder::coveredOpacity(route_));
            painter.drawPixmap(0, 0, coveredPicture_);
        }
        // Up to route 0.15 the moving screen is not rendered at all, which is the first 45 ms of a
        // 300 ms entrance.
        const double opacity = BrandPageTransitionsBuilder::enteringOpacity(route_);
        if (moving_ != nullptr && opacity > 0) {
            // Afresh each frame (what moves keeps its own animations), into
            // one picture kept for the whole transition.
            const qreal ratio = devicePixelRatioF();
            // The picture is sized in device pixels: an 800 by 600 screen at ratio 1.5 needs 1200
            // by 900.
            const QSize pixels = (QSizeF(moving_->size()) * ratio).toSize();
            if (movingPicture_.size() != pixels) {
                movingPicture_ = QPixmap(pixels);
                movingPicture_.setDevicePixelRatio(ratio);
            }
            const bool opaque =
                moving_->autoFillBackground() || moving_->testAttribute(Qt::WA_OpaquePaintEvent);
            // The picture still holds the last frame, which would show through wherever a screen
            // that isn't opaque paints nothing.
            if (!opaque) {
                movingPicture_.fill(Qt::transparent);
            }
            moving_->render(&movingPicture_);
            const double offset = BrandPageTransitionsBuilder::enteringOffset(route_, height());
            painter.setOpacity(opacity);
            painter.drawPixmap(QPointF(0, std::round(offset)), movingPicture_);
        }
    }

private:
    // QPointer turns null if a screen is deleted during the transition, hence the null tests in
    // paintEvent and stop.
    QPointer<QWidget> moving_;
    QPointer<QWidget> covered_;
    QPixmap coveredPicture_;
    QPixmap movingPicture_;
    double route_ = 0;
};

namespace {

// Hidden at once, because the deletion itself waits for the event loop.
void discard(QWidget* screen) {
    if (screen != nullptr) {
        screen->hide();
        screen->deleteLater();
    }
}

}  // namespace

Navigator::Navigator(QWidget* parent, std::function<bool()> reducedMotion)
    : QWidget(parent),
      reducedMotion_(std::move(reducedMotion)),
      animation_(new QVariantAnimation(this)),
      layer_(new TransitionLayer(this)) {
    setObjectName(QStringLiteral("navigator"));
    animation_->setDuration(static_cast<int>(BrandPageTransitionsBuilder::kDuration.count()));
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyFrame(value.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, &Navigator::end);
}

Navigator::~Navigator() {
    // No frame may arrive once the members that applyFrame uses are being destroyed.
    animation_->stop();
}

void Navigator::adopt(QWidget* screen) {
    screen->setParent(this);
    screen->setGeometry(rect());
    screen->show();
    screen->raise();
}

void Navigator::push(QWidget* screen) {
    finishTransition();
    // Read only after finishTransition, whose topChanged signal may lead a receiver to alter the
    // stack.
    QWidget* below = top();
    screens_.push_back(screen);
    adopt(screen);
    begin(Kind::push, screen, below);
}

void Navigator::replace(QWidget* screen) {
    finishTransition();
    QWidget* old = top();
    if (old == nullptr) {
        push(screen);
        return;
    }
    // The old screen leaves the list here but remains a child until end discards it.
    screens_.back() = screen;
    adopt(screen);
    begin(Kind::replace, screen, old);
}

void Navigator::pop() {
    finishTransition();
    if (depth() < 2) {
        return;
    }
    QWidget* leaving = screens_.takeLast();
    QWidget* back = top();
    back->setGeometry(rect());
    back->show();
    // The screen coming back lies beneath the leaving one, which is no longer in screens_ and
    // lives on only for the transition.
    leaving->raise();
    begin(Kind::pop, leaving, back);
}

void Navigator::begin(Kind kind, QWidget* moving, QWidget* covered) {
    transition_ = Transition{kind, moving, covered};
    // Asked at every transition, so a changed setting applies from the next one. The layer is
    // never started in this case, and end does all the work.
    if (reducedMotion_ && reducedMotion_()) {
        end();
        return;
    }
    const bool entering = kind != Kind::pop;
    animation_->setStartValue(entering ? 0.0 : 1.0);
    animation_->setEndValue(entering ? 1.0 : 0.0);
    layer_->start(moving, covered);
    // The layer keeps the route of the previous transition, so the first frame is set before the
    // timer starts.
    applyFrame(entering ? 0.0 : 1.0);
    animation_->start();
}

void Navigator::applyFrame(double route) {
    if (!transition_) {
        return;
    }
    route_ = route;
    layer_->setRoute(route);
}

void Navigator::finishTransition() {
    if (!transition_) {
        return;
    }
    animation_->stop();
    // Stopping an animation early does not emit finished, so end is called directly.
    end();
}

void Navigator::end() {
    if (!transition_) {
        return;
    }
    const Transition done = *transition_;
    // Cleared before the signal below, so a receiver of topChanged can push or pop without finding
    // this transition still open.
    transition_.reset();
    route_ = done.kind == Kind::pop ? 0 : 1;
    layer_->stop(done.kind == Kind::pop);
    switch (done.kind) {
        case Kind::push:
            // The layer has already hidden it in an animated push; with reduced motion this is the
            // only hide.
            if (done.covered != nullptr) {
                done.covered->hide();
            }
            break;
        case Kind::replace:
            discard(done.covered);
            break;
        case Kind::pop:
            discard(done.moving);
            break;
    }
    settleFocus();
    emit topChanged(top());
}

void Navigator::settleFocus() {
    QWidget* screen = top();
    if (screen == nullptr) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // A child of the new top screen that already has the focus keeps it.
    if (focus == nullptr || !screen->isAncestorOf(focus)) {
        screen->setFocus(Qt::OtherFocusReason);
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Hidden screens are resized too, so they fit when a pop shows them again.
    for (QWidget* screen : screens_) {
        screen->setGeometry(rect());
    }
    if (transition_) {
        // The picture of the covered screen no longer fits: finish at once.
        finishTransition();
    }
}

}  // namespace orvella
