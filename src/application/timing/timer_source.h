#pragma once

// Monotonic time and timers for everything that plays: a frame stream's
// display tick, the live preview's debounce, the rendered clip player's
// position clock. Passed in through constructors, so tests run a player's
// clock by hand (ManualTimerSource) instead of sleeping.

#include <chrono>
#include <cstdint>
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

// Time that moves only when told to.
class ManualTimerSource final : public TimerSource {
public:
    ManualTimerSource();
    ~ManualTimerSource() override;

    TimePoint now() const override;
    std::unique_ptr<ScheduledTimer> repeat(Duration period,
                                           std::function<void()> callback) override;
    std::unique_ptr<ScheduledTimer> once(Duration delay, std::function<void()> callback) override;

    // Moves time on by `duration`, firing each timer at every moment it is
    // due, in time order; a zero duration fires what is due now.
    void advance(Duration duration);

    // Moves time on by `duration` in one step, as an event loop that was held
    // up: every overdue timer then fires once, and a repeating timer goes on
    // one period after that.
    void stall(Duration duration);

    // Timers not yet fired or cancelled.
    std::size_t pendingTimers() const;

private:
    struct Schedule;
    class Handle;

    std::unique_ptr<ScheduledTimer> add(Duration delay, Duration period,
                                        std::function<void()> callback);
    // Fires the earliest timer due at or before `limit`; false when there is none.
    bool fireNext(TimePoint limit);

    std::shared_ptr<Schedule> schedule_;
};

}  // namespace orvella
