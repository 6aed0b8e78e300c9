#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace orvella {

// An on/off switch: a rounded track with a round thumb that grows and slides to
// the right when on. Colours come from the theme's switch style; Space and a
// click toggle it like any checkable button.
class StudioSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit StudioSwitch(QWidget* parent = nullptr);

    // Room around the 52 × 32 track for the hover halo.
    QSize sizeHint() const override { return {60, 40}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // 0 off … 1 on; follows the checked state, animated unless reduced motion.
    double position() const { return position_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void moveTo(bool on);

    QVariantAnimation* motion_;
    double position_ = 0;
    bool hovered_ = false;
};

}  // namespace orvella
