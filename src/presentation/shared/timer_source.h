#pragma once

// One-shot timers, passed into state classes so that tests (and pictures of a
// screen) decide when a delay has passed instead of waiting for it.

#include <chrono>
#include <functional>
#include <vector>

#include <QPointer>

class QObject;

namespace orvella {

class TimerSource {
public:
    virtual ~TimerSource() = default;

    // Calls `callback` once, from the event loop, after `delay`; never when
    // `context` is destroyed first.
    virtual void singleShot(std::chrono::milliseconds delay, QObject* context,
                            std::function<void()> callback) = 0;
};

// Qt's timers.
class QtTimerSource final : public TimerSource {
public:
    void singleShot(std::chrono::milliseconds delay, QObject* context,
                    std::function<void()> callback) override;
};

// Time that only moves when told to.
class ManualTimerSource final : public TimerSource {
public:
    void singleShot(std::chrono::milliseconds delay, QObject* context,
                    std::function<void()> callback) override;

    // Moves time on and fires, in order of their due time, the timers that
    // became due.
    void advance(std::chrono::milliseconds by);
    int pendingCount() const { return static_cast<int>(timers_.size()); }

private:
    struct Timer {
        std::chrono::milliseconds due;
        QPointer<QObject> context;
        std::function<void()> callback;
    };

    std::chrono::milliseconds now_{0};
    std::vector<Timer> timers_;
};

}  // namespace orvella
