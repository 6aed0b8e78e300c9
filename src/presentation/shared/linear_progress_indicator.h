#pragma once

#include <QWidget>

namespace orvella {

class IndeterminateMotion;

// A thin indeterminate progress bar in the theme's progress colours: a
// segment sweeps along the track, or with reduced motion the whole bar pulses
// in place. It runs only while visible.
class LinearProgressIndicator : public QWidget {
    Q_OBJECT

public:
    explicit LinearProgressIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {160, 4}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    IndeterminateMotion* sweep_;
};

}  // namespace orvella
