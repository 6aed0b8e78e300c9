/*
 * Paints an on/off switch whose look depends on a position between 0 and 1. The toggled signal,
 * whether from a click or from setChecked, leads to moveTo, which jumps or animates that position.
 * Each animation step stores the new value and requests a repaint, and painting derives the
 * colours, thumb size and thumb place from it.
 */
#include "presentation/shared/studio_switch.h"

#include <QPainter>
#include <QVariantAnimation>

#include "presentation/shared/platform_accessibility.h"
#include "theme/app_theme.h"

namespace orvella {

StudioSwitch::StudioSwitch(QWidget* parent)
    : QAbstractButton(parent), motion_(new QVariantAnimation(this)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    motion_->setDuration(150);
    motion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        position_ = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, &StudioSwitch::moveTo);
}

void StudioSwitch::moveTo(bool on) {
    const double target = on ? 1.0 : 0.0;
    motion_->stop();
    // A hidden switch goes straight to its end position, so a state set before showing does not
    // slide into view. The animation was stopped above and cannot overwrite this value.
    if (!isVisible() || reducedMotionRequested()) {
        position_ = target;
        update();
        return;
    }
    // Starting from the current position lets a toggle in mid-slide turn back without a jump.
    motion_->setStartValue(position_);
    motion_->setEndValue(target);
    motion_->start();
}

void StudioSwitch::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void StudioSwitch::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void StudioSwitch::paintEvent(QPaintEvent*) {
    const SwitchStyle& style = AppTheme::of(this)->components.switchStyle;
    const QRectF track =
        QRectF(0, 0, 52, 32).translated((width() - 52) / 2.0, (height() - 32) / 2.0);
    const double p = position_;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.38);
    }
    const double outline = 2;
    painter.setPen(QPen(lerpColor(style.outlineOff, style.outlineOn, p), outline));
    painter.setBrush(lerpColor(style.trackOff, style.trackOn, p));
    // The 2-pixel pen is centred on the path, so the rectangle is inset by 1 to keep the outline
    // within the track. The corner radius becomes (32 - 2) / 2 = 15, which keeps the ends round.
    painter.drawRoundedRect(track.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2),
                            (track.height() - outline) / 2, (track.height() - outline) / 2);

    // The thumb: 16 across when off, 24 when on, 28 while pressed.
    const double diameter = isDown() ? 28 : 16 + 8 * p;
    // Travel is 52 - 32 = 20, so the thumb's centre moves from 16 to 36 within the track.
    const double travel = track.width() - track.height();
    const QPointF centre(track.left() + track.height() / 2 + travel * p, track.center().y());
    if ((hovered_ || hasFocus()) && isEnabled()) {
        QColor halo = p >= 0.5 ? style.trackOn : style.thumbOff;
        halo.setAlphaF(0.12f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        // At the hinted size of 60 × 40 the track starts at (4, 4), so the halo spans x from 0 to
        // 40 when off and 20 to 60 when on, just inside the widget.
        painter.drawEllipse(centre, 20, 20);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(lerpColor(style.thumbOff, style.thumbOn, p));
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

}  // namespace orvella
