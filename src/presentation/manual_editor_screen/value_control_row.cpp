/*
 * Shows a ValueControl as label, text and integer slider, and turns slider movements back into
 * values. The constructor builds and wires the row; showControl then refills it for the control it
 * is given. Both rely on control_, which the slider's handler uses to translate a step, and on
 * showing_, which tells a change made by code from one made by the user.
 */
#include "presentation/manual_editor_screen/value_control_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "presentation/shared/icon_view.h"
#include "presentation/shared/value_slider.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

ValueControlRow::ValueControlRow(const QString& icon, QWidget* parent)
    : QWidget(parent),
      icon_(new IconView(icon, Qt::black, 18, this)),
      label_(new QLabel(this)),
      value_(new QLabel(this)),
      slider_(new ValueSlider(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(icon_);
    setTextStyle(label_, TextStyle::bodyMedium);
    row->addWidget(label_, 1);
    setTextStyle(value_, TextStyle::labelMedium);
    setTextTone(value_, TextTone::muted);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the widest usual value, so the row does not jump while dragging.
    value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(QStringLiteral("-0:00.0 px")));
    row->addWidget(value_);
    column->addLayout(row);
    column->addWidget(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this](int step) {
        if (!showing_) {
            emit edited(control_.valueAtStep(step));
        }
    });
    applyColors();
}

void ValueControlRow::showControl(const ValueControl& control, bool allowed) {
    // Stored before the slider is touched, so later movements are converted with this control's
    // range and not with the previous one's.
    control_ = control;
    const QString label = QString::fromStdString(control.label);
    const QString text = QString::fromStdString(control.valueText());
    setObjectName(QString::fromStdString(control.id));
    slider_->setObjectName(QString::fromStdString(control.id) + QStringLiteral("Slider"));
    label_->setText(label);
    value_->setText(text);
    slider_->setAccessibleName(label);
    // setRange can clamp the old position and setValue can move it; both emit valueChanged at
    // once, which the handler must not report as an edit.
    showing_ = true;
    slider_->setRange(0, control.divisions);
    slider_->setSingleStep(1);
    // A page is a tenth of the range: 100 divisions give 10, while 5 give 0 in integer division
    // and are raised to 1.
    slider_->setPageStep(std::max(1, control.divisions / 10));
    if (!slider_->isSliderDown()) {
        slider_->setValue(control.step());
    }
    showing_ = false;
    slider_->setValueText(text);
    const bool enabled = allowed && static_cast<bool>(control.edit);
    slider_->setEnabled(enabled);
    label_->setEnabled(enabled);
    value_->setEnabled(enabled);
    icon_->setEnabled(enabled);
}

QString ValueControlRow::valueText() const {
    return value_->text();
}

void ValueControlRow::applyColors() {
    icon_->setColor(StudioTheme::of(this).inkMuted);
}

void ValueControlRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyColors();
    }
    QWidget::changeEvent(event);
}

}  // namespace orvella
