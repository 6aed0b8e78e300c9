#include "app/navigator.h"

#include <cmath>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include "app/brand_page_transitions.h"

namespace orvella {
namespace {

void setOpacity(QWidget* screen, double opacity) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(screen->graphicsEffect());
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(screen);
        screen->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void clearEffects(QWidget* screen) {
    if (screen != nullptr) {
        screen->setGraphicsEffect(nullptr);
    }
}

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
      animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("navigator"));
    animation_->setDuration(static_cast<int>(BrandPageTransitionsBuilder::kDuration.count()));
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyFrame(value.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, &Navigator::end);
}

Navigator::~Navigator() {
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
    leaving->raise();
    begin(Kind::pop, leaving, back);
}

void Navigator::begin(Kind kind, QWidget* moving, QWidget* covered) {
    transition_ = Transition{kind, moving, covered};
    if (reducedMotion_ && reducedMotion_()) {
        end();
        return;
    }
    const bool entering = kind != Kind::pop;
    animation_->setStartValue(entering ? 0.0 : 1.0);
    animation_->setEndValue(entering ? 1.0 : 0.0);
    applyFrame(entering ? 0.0 : 1.0);
    animation_->start();
}

void Navigator::applyFrame(double route) {
    if (!transition_) {
        return;
    }
    if (QWidget* moving = transition_->moving) {
        setOpacity(moving, BrandPageTransitionsBuilder::enteringOpacity(route));
        const double offset = BrandPageTransitionsBuilder::enteringOffset(route, height());
        moving->setGeometry(rect().translated(0, static_cast<int>(std::lround(offset))));
    }
    if (QWidget* covered = transition_->covered) {
        // The covered screen's secondary animation runs with the moving one.
        setOpacity(covered, BrandPageTransitionsBuilder::coveredOpacity(route));
    }
}

void Navigator::finishTransition() {
    if (!transition_) {
        return;
    }
    animation_->stop();
    end();
}

void Navigator::end() {
    if (!transition_) {
        return;
    }
    const Transition done = *transition_;
    transition_.reset();
    clearEffects(done.moving);
    clearEffects(done.covered);
    switch (done.kind) {
        case Kind::push:
            if (done.moving != nullptr) {
                done.moving->setGeometry(rect());
            }
            if (done.covered != nullptr) {
                done.covered->hide();
            }
            break;
        case Kind::replace:
            if (done.moving != nullptr) {
                done.moving->setGeometry(rect());
            }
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
    if (focus == nullptr || !screen->isAncestorOf(focus)) {
        screen->setFocus(Qt::OtherFocusReason);
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* screen : screens_) {
        screen->setGeometry(rect());
    }
    if (transition_) {
        applyFrame(animation_->currentValue().toDouble());
    }
}

}  // namespace orvella
