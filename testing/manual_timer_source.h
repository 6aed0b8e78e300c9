#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "application/timing/timer_source.h"

namespace orvella {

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
