/*
 * Builds a titled percentage slider and keeps its text and QSlider in step. The QSlider counts
 * whole percents, while setValue(), value() and valueChanged() speak in fractions, so 0.75 outside
 * is 75 inside. User movement is rounded to a step, shown and then emitted; setValue() writes both
 * widgets with signals blocked and emits nothing.
 */
#include "presentation/render_home_screen/control_slider.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "theme/studio_theme.h"

namespace orvella {

ControlSlider::ControlSlider(const QString& icon, const QString& label, double maximum,
                             QWidget* parent)
    : QWidget(parent),
      maximum_(maximum),
      stepPercent_(static_cast<int>(std::lround(maximum * 100 / kSteps))) {
    // With a maximum of 1 the slider runs from 0 to 100 and a step is 100 / 20 = 5 percent; with 2
    // it runs to 200 in steps of 10.
    const StudioTheme theme = StudioTheme::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(new IconView(icon, theme.inkMuted, 18, this));
    row->addWidget(makeLabel(label, LabelLook::text(14, QFont::DemiBold, theme.ink), this), 1);
    valueText_ = makeLabel(QString(), LabelLook::text(13, QFont::DemiBold, theme.inkMuted), this);
    // Figures in a fixed column: the label does not shift as the value moves.
    valueText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueText_->setMinimumWidth(
        valueText_->fontMetrics().horizontalAdvance(QStringLiteral("200%")));
    row->addWidget(valueText_);
    column->addLayout(row);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, static_cast<int>(std::lround(maximum * 100)));
    slider_->setSingleStep(stepPercent_);
    slider_->setPageStep(stepPercent_ * 2);
    slider_->setAccessibleName(label);
    column->addWidget(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this](int percent) {
        // Dragging lands between steps; keep to the 20 the control offers.
        const int snapped =
            static_cast<int>(std::lround(double(percent) / stepPercent_)) * stepPercent_;
        // At a step of 5, 62 becomes 60 and 63 becomes 65. The blocker keeps this correction from
        // entering the lambda again, so one movement emits once.
        if (snapped != percent) {
            const QSignalBlocker blocker(slider_);
            slider_->setValue(snapped);
        }
        valueText_->setText(QStringLiteral("%1%").arg(snapped));
        emit valueChanged(snapped / 100.0);
    });
}

QString ControlSlider::percentText(double value) {
    return QStringLiteral("%1%").arg(std::lround(value * 100));
}

void ControlSlider::setValue(double value) {
    // NaN and infinities become 0 before the clamp. The result is not snapped to a step: 0.62
    // stays at 62.
    const double shown = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, maximum_);
    valueText_->setText(percentText(shown));
    const QSignalBlocker blocker(slider_);
    slider_->setValue(static_cast<int>(std::lround(shown * 100)));
}

double ControlSlider::value() const {
    return slider_->value() / 100.0;
}

}  // namespace orvella
