#pragma once

// One slider of an inspector: a row with an icon, the label and, at the
// right, the value as text; the slider below it, one step per division of
// the control's range. Moving the slider reports the value of the step it
// reached; showing a control never reports anything. While the slider is
// held, a new control moves only the text, not the handle under the pointer.
// A control without an edit is shown disabled.

#include <QString>
#include <QWidget>

#include "domain/editing/inspector_controls.h"

class QLabel;

namespace orvella {

class IconView;
class ValueSlider;

class ValueControlRow : public QWidget {
    Q_OBJECT

public:
    ValueControlRow(const QString& icon, QWidget* parent = nullptr);

    // Shows `control`; `allowed` false disables it whatever it is (a locked
    // clip).
    void showControl(const ValueControl& control, bool allowed);
    const ValueControl& control() const { return control_; }

    ValueSlider* slider() const { return slider_; }
    QString valueText() const;

signals:
    // The user moved the slider to `value`.
    void edited(double value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    ValueControl control_;
    IconView* icon_;
    QLabel* label_;
    QLabel* value_;
    ValueSlider* slider_;
    bool showing_ = false;
};

}  // namespace orvella
