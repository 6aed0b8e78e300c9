/*
 * Schedules retries with doubling waits: failures_ and rowStart_ describe the current row, and
 * pending_ owns its one timer, so resetting it cancels the retry.
 */
#include "application/timing/retry_backoff.h"

#include <algorithm>

#include <QRandomGenerator>

namespace orvella {

RetryBackoff::RetryBackoff(TimerSource& timers, Rules rules, Random random)
    : timers_(timers), rules_(rules), random_(std::move(random)) {
    if (!random_) {
        random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    }
}

std::chrono::milliseconds RetryBackoff::baseWait(int failureCount) const {
    std::chrono::milliseconds wait = rules_.first;
    // Stops doubling at the limit, so a huge count cannot overflow. By default the third failure
    // waits 4 s, the sixth and later 32 s.
    for (int n = 1; n < failureCount && wait < rules_.longest; ++n) {
        wait *= 2;
    }
    return std::min(wait, rules_.longest);
}

bool RetryBackoff::failed(std::function<void()> retry) {
    pending_.reset();
    const TimerSource::TimePoint now = timers_.now();
    if (!rowStart_) {
        rowStart_ = now;
    } else if (now - *rowStart_ >= rules_.giveUpAfter) {
        // rowStart_ stays set, so further failures are refused too until succeeded() clears it.
        return false;
    }
    ++failures_;
    // A share of 0.25 with 1000 ms of jitter adds 250 ms.
    const double share = std::clamp(random_(), 0.0, 1.0);
    const auto jitter =
        std::chrono::duration_cast<TimerSource::Duration>(std::chrono::duration<double, std::milli>(
            share * static_cast<double>(rules_.jitter.count())));
    pending_ = timers_.once(
        std::chrono::duration_cast<TimerSource::Duration>(baseWait(failures_)) + jitter,
        std::move(retry));
    return true;
}

void RetryBackoff::succeeded() {
    failures_ = 0;
    rowStart_.reset();
}

}  // namespace orvella
