#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

namespace orvella {

class IconView;

// A labelled slider of the Auto Render controls: an icon, the label and, at
// the right, the value as a whole percentage ("75%") in a fixed column,
// over a slider from 0 to `maximum` in 20 steps. The slider counts in
// percent, so assistive technologies read the value as the label shows it.
// A value outside the range is shown clamped.
class ControlSlider : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSteps = 20;

    ControlSlider(const QString& icon, const QString& label, double maximum,
                  QWidget* parent = nullptr);

    void setValue(double value);
    double value() const;
    QSlider* slider() const { return slider_; }
    static QString percentText(double value);

signals:
    // From the user only, on a step.
    void valueChanged(double value);

private:
    double maximum_;
    int stepPercent_;
    QLabel* valueText_;
    QSlider* slider_;
};

}  // namespace orvella
