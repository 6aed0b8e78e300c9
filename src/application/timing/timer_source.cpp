#include "application/timing/timer_source.h"

#include <algorithm>
#include <utility>

#include <QTimer>

namespace orvella {
namespace {

class QtScheduledTimer final : public ScheduledTimer {
public:
    QtScheduledTimer(TimerSource::Duration interval, bool singleShot,
                     std::function<void()> callback)
        : timer_(new QTimer), firing_(std::make_shared<bool>(false)) {
        // Rounded down: a tick that comes early finds nothing due and waits for
        // the next, one that comes late would make a frame player skip.
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(interval);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setSingleShot(singleShot);
        // A repeating timer of 0 ms would spin the event loop.
        timer_->setInterval(singleShot ? millis : std::max(std::chrono::milliseconds(1), millis));
        QObject::connect(timer_, &QTimer::timeout, timer_,
                         [firing = firing_, callback = std::move(callback)] {
                             *firing = true;
                             callback();
                             *firing = false;
                         });
        timer_->start();
    }

    ~QtScheduledTimer() override {
        timer_->stop();
        if (*firing_) {
            // Cancelled from its own callback: the connection that runs it must
            // outlive the call.
            timer_->deleteLater();
        } else {
            delete timer_;
        }
    }

private:
    QTimer* timer_;
    std::shared_ptr<bool> firing_;
};

}  // namespace

std::unique_ptr<ScheduledTimer> QtTimerSource::repeat(Duration period,
                                                      std::function<void()> callback) {
    return std::make_unique<QtScheduledTimer>(period, false, std::move(callback));
}

std::unique_ptr<ScheduledTimer> QtTimerSource::once(Duration delay,
                                                    std::function<void()> callback) {
    return std::make_unique<QtScheduledTimer>(delay, true, std::move(callback));
}

}  // namespace orvella
