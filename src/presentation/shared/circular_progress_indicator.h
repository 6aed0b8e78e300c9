#pragma once

#include <optional>

#include <QWidget>

namespace orvella {

class IndeterminateMotion;

// A round progress indicator in the theme's progress colours: an arc on a
// full track. Without a value it spins (indeterminate), or with reduced
// motion pulses as a whole ring; either only runs while it is visible.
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
    IndeterminateMotion* spin_;
};

}  // namespace orvella
