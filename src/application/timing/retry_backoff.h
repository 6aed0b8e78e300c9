#pragma once

// Waiting between attempts at something that keeps failing (a platform that
// answers 503, a connection that drops): exponential backoff with jitter, for
// a limited time of failures in a row.
//
// The n-th failure in a row waits first · 2^(n-1), at most `longest`, plus a
// random share of `jitter`, so many clients that failed together do not come
// back together. Once the first failure of the row lies `giveUpAfter` or more
// in the past, the next failure gives up instead of waiting. succeeded()
// starts a new row.
//
// Time and timers come from a TimerSource, so tests run the waits on a manual
// clock.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "application/timing/timer_source.h"

namespace orvella {

class RetryBackoff {
public:
    struct Rules {
        std::chrono::milliseconds first{std::chrono::seconds(1)};
        std::chrono::milliseconds longest{std::chrono::seconds(32)};
        std::chrono::milliseconds jitter{std::chrono::seconds(1)};
        std::chrono::milliseconds giveUpAfter{std::chrono::minutes(10)};
    };
    // A number in [0, 1), for the jitter.
    using Random = std::function<double()>;

    // The timer source must outlive the backoff; `random` defaults to the
    // system's generator.
    RetryBackoff(TimerSource& timers, Rules rules, Random random = {});

    // Records a failure. While the row is young enough, `retry` is scheduled
    // after the next wait and the answer is true; otherwise nothing is
    // scheduled and the answer is false. A retry still pending is replaced.
    bool failed(std::function<void()> retry);

    // The attempt worked: the next failure starts a new row with the shortest
    // wait.
    void succeeded();

    // Drops a retry still pending.
    void cancel() { pending_.reset(); }

    // The wait the n-th failure in a row (n ≥ 1) takes before jitter.
    std::chrono::milliseconds baseWait(int failureCount) const;

private:
    TimerSource& timers_;
    Rules rules_;
    Random random_;
    int failures_ = 0;
    std::optional<TimerSource::TimePoint> rowStart_;
    std::unique_ptr<ScheduledTimer> pending_;
};

}  // namespace orvella
