#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

namespace orvella {

// The endless cycle of a busy indicator (a spinner, an indeterminate bar):
// a phase from 0 to 1 that repeats, running only while the indicator is on
// screen and has no value. When the platform asks for reduced motion the
// indicator does not sweep or turn but pulses in place: `pulsing()` says
// which, and `pulseOpacity()` gives the pulse's opacity for the phase.
class IndeterminateMotion : public QObject {
    Q_OBJECT

public:
    // `widget` is repainted on every step; it owns the motion.
    IndeterminateMotion(QWidget* widget, int cycleMilliseconds);

    // Runs while `running` is true (on screen, no value) and stops otherwise.
    void setRunning(bool running);
    bool isRunning() const;
    double phase() const { return phase_; }

    static bool pulsing();
    // 0.35 … 1 and back over one cycle.
    static double pulseOpacity(double phase);

private:
    QVariantAnimation* cycle_;
    double phase_ = 0;
};

}  // namespace orvella
