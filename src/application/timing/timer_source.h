#pragma once

// Monotonic time and timers for everything that plays: a frame stream's
// display tick, the live preview's debounce, the rendered clip player's
// position clock. Passed in through constructors, so tests run a player's
// clock by hand (ManualTimerSource, testing/) instead of sleeping.

#include <chrono>
#include <functional>
#include <memory>

namespace orvella {

// A scheduled callback; destroying it cancels it. A callback may destroy the
// timer that runs it.
class ScheduledTimer {
public:
    virtual ~ScheduledTimer() = default;
};

class TimerSource {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::microseconds;

    virtual ~TimerSource() = default;

    virtual TimePoint now() const = 0;

    // Calls `callback` every `period`, the first time one period from now.
    [[nodiscard]] virtual std::unique_ptr<ScheduledTimer> repeat(
        Duration period, std::function<void()> callback) = 0;

    // Calls `callback` once, `delay` from now.
    [[nodiscard]] virtual std::unique_ptr<ScheduledTimer> once(Duration delay,
                                                               std::function<void()> callback) = 0;
};

// The steady clock and precise Qt timers on the calling thread's event loop.
// Periods are whole milliseconds, rounded down (at least 1 for repeating
// timers): ticks come a little early rather than late, and whoever paces
// frames measures elapsed time rather than counting ticks.
class QtTimerSource final : public TimerSource {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    std::unique_ptr<ScheduledTimer> repeat(Duration period,
                                           std::function<void()> callback) override;
    std::unique_ptr<ScheduledTimer> once(Duration delay, std::function<void()> callback) override;
};

}  // namespace orvella
