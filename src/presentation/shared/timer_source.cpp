/*
 * Runs callbacks after a delay, either through Qt's event loop or against a clock that advance()
 * moves by hand.
 */
#include "presentation/shared/timer_source.h"

#include <algorithm>

#include <QTimer>

namespace orvella {

void QtTimerSource::singleShot(std::chrono::milliseconds delay, QObject* context,
                               std::function<void()> callback) {
    QTimer::singleShot(delay, context, std::move(callback));
}

void ManualTimerSource::singleShot(std::chrono::milliseconds delay, QObject* context,
                                   std::function<void()> callback) {
    // The due time is absolute: with now_ at 100 ms, a delay of 50 ms is stored as 150.
    timers_.push_back({now_ + delay, context, std::move(callback)});
}

void ManualTimerSource::advance(std::chrono::milliseconds by) {
    now_ += by;
    // A callback may start new timers: take the due ones out first.
    std::stable_sort(timers_.begin(), timers_.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    // A timer due exactly at now_ counts as due, and timers with equal due times fire in the order
    // they were started.
    const auto firstLater = std::find_if(timers_.begin(), timers_.end(),
                                         [this](const Timer& t) { return t.due > now_; });
    std::vector<Timer> due(std::make_move_iterator(timers_.begin()),
                           std::make_move_iterator(firstLater));
    timers_.erase(timers_.begin(), firstLater);
    // A timer started by a callback in this loop waits in timers_ for the next advance(), even
    // with a zero delay.
    for (Timer& timer : due) {
        // The QPointer reads null once the context is gone, even if an earlier callback in this
        // loop destroyed it.
        if (timer.context != nullptr) {
            timer.callback();
        }
    }
}

}  // namespace orvella
