#pragma once

#include <chrono>
#include <functional>

#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace orvella {

class EntranceLayout;

// The entrance of the brand screens: the child fades in while rising into
// place. When the entrance is first shown, a controller runs once from 0 to 1
// over delay + duration; the drawing progress p is the controller value
// through an interval curve that starts at delay ÷ (delay + duration) and ends
// at 1, ease-out cubic inside (nothing moves during the delay). The child is
// drawn at opacity p, shifted down by (1 − p) × travel.
//
// A press anywhere on the child (mouse, touch or tablet) jumps the controller
// to 1. When the platform asks for reduced motion the child is in place and
// fully visible from the start. Time comes from Qt's animation timer, so a
// test drives it with its own QAnimationDriver.
class BrandEntrance : public QWidget {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds delay{0};
        std::chrono::milliseconds duration{240};
        double travel = 8;  // device-independent pixels
    };

    // Takes ownership of `child`. `reducedMotion` is asked when the entrance
    // is created and again when it first opens.
    explicit BrandEntrance(QWidget* child, Timing timing, QWidget* parent = nullptr,
                           std::function<bool()> reducedMotion = {});
    explicit BrandEntrance(QWidget* child, QWidget* parent = nullptr)
        : BrandEntrance(child, Timing{}, parent) {}
    ~BrandEntrance() override;

    // The drawing progress for a controller value, as described above.
    static double progressAt(double controllerValue, Timing timing);

    QWidget* child() const { return child_; }
    const Timing& timing() const { return timing_; }
    double controllerValue() const { return controllerValue_; }
    double progress() const { return progress_; }
    // The child's current downward shift.
    double offset() const;
    bool isAnimating() const;

    // Jumps to the end: the child fully shown, in place.
    void finish();

signals:
    void progressChanged(double progress);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setControllerValue(double value);
    void start();
    void stopWatchingPresses();

    QWidget* child_;
    Timing timing_;
    std::function<bool()> reducedMotion_;
    EntranceLayout* layout_;
    QVariantAnimation* controller_;
    QPointer<QGraphicsOpacityEffect> opacity_;
    double controllerValue_ = 0;
    double progress_ = 0;
    bool opened_ = false;
    bool watchingPresses_ = false;
};

}  // namespace orvella
