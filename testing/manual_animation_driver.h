#pragma once

#include <QAnimationDriver>

namespace orvella {

// Qt animation time that only moves when told to, for tests and for rendering
// chosen frames of an animation. While one is alive it drives every animation
// of the thread (Qt has one animation timer per thread); it uninstalls itself
// when destroyed.
class ManualAnimationDriver final : public QAnimationDriver {
public:
    ManualAnimationDriver() { install(); }
    ~ManualAnimationDriver() override { uninstall(); }

    qint64 elapsed() const override { return now_; }

    // Moves time on by `milliseconds` and lets every running animation catch up.
    void advanceBy(qint64 milliseconds) {
        now_ += milliseconds;
        advance();
    }

private:
    qint64 now_ = 0;
};

}  // namespace orvella
