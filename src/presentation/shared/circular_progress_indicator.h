#pragma once

#include <optional>

#include <QWidget>

class QVariantAnimation;

namespace orvella {

// A round progress indicator in the theme's progress colours: an arc on a
// full track. Without a value it spins (indeterminate); the spinning only runs
// while the indicator is visible.
class CircularProgressIndicator : public QWidget {
    Q_OBJECT

public:
    explicit CircularProgressIndicator(QWidget* parent = nullptr, int diameter = 36);

    // A fraction 0..1, or nothing for an indeterminate spinner.
    void setValue(std::optional<double> value);
    std::optional<double> value() const { return value_; }

    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateSpinning();

    int diameter_;
    std::optional<double> value_;
    QVariantAnimation* spin_;
    double phase_ = 0;  // 0..1 of one spinning cycle
};

}  // namespace orvella
