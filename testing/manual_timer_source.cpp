/*
 * Runs timers against a time that the caller moves by hand. repeat() and once() add an entry to
 * the shared Schedule and return a Handle whose destruction cancels it. advance() steps from one
 * due moment to the next, while stall() jumps first and fires afterwards. Callbacks run inside
 * these calls and may start or cancel timers, so no iterator or entry reference is used once a
 * callback has run.
 */
#include "testing/manual_timer_source.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace orvella {

struct ManualTimerSource::Schedule {
    struct Entry {
        TimePoint due;
        Duration period;  // zero for a one-shot timer
        std::function<void()> callback;
    };

    TimePoint now;
    std::uint64_t nextId = 0;
    std::map<std::uint64_t, Entry> entries;  // in the order they were started
};

class ManualTimerSource::Handle final : public ScheduledTimer {
public:
    Handle(std::weak_ptr<Schedule> schedule, std::uint64_t id)
        : schedule_(std::move(schedule)), id_(id) {}

    // The weak pointer lets a Handle outlive the source. After a one-shot timer has fired, its id
    // is no longer in the map and this erases nothing.
    ~Handle() override {
        if (const auto schedule = schedule_.lock()) {
            schedule->entries.erase(id_);
        }
    }

private:
    std::weak_ptr<Schedule> schedule_;
    std::uint64_t id_;
};

ManualTimerSource::ManualTimerSource() : schedule_(std::make_shared<Schedule>()) {
    // Far from the epoch, so "time minus something" never goes before it.
    schedule_->now = TimePoint(std::chrono::hours(24));
}

ManualTimerSource::~ManualTimerSource() = default;

TimerSource::TimePoint ManualTimerSource::now() const {
    return schedule_->now;
}

std::unique_ptr<ScheduledTimer> ManualTimerSource::repeat(Duration period,
                                                          std::function<void()> callback) {
    // At least one tick: a zero period marks a one-shot timer, and a repeat that never moved
    // forward would keep advance() from ending.
    const Duration step = std::max(period, Duration(1));
    return add(step, step, std::move(callback));
}

std::unique_ptr<ScheduledTimer> ManualTimerSource::once(Duration delay,
                                                        std::function<void()> callback) {
    return add(std::max(delay, Duration(0)), Duration(0), std::move(callback));
}

std::unique_ptr<ScheduledTimer> ManualTimerSource::add(Duration delay, Duration period,
                                                       std::function<void()> callback) {
    const std::uint64_t id = schedule_->nextId++;
    schedule_->entries.emplace(
        id, Schedule::Entry{schedule_->now + delay, period, std::move(callback)});
    return std::make_unique<Handle>(schedule_, id);
}

bool ManualTimerSource::fireNext(TimePoint limit) {
    auto& entries = schedule_->entries;
    auto next = entries.end();
    // The strict comparison lets the timer started first win a tie, because the map is walked in
    // id order.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second.due <= limit &&
            (next == entries.end() || it->second.due < next->second.due)) {
            next = it;
        }
    }
    if (next == entries.end()) {
        return false;
    }
    Schedule::Entry& entry = next->second;
    // An entry that is already overdue fires without turning the time back.
    schedule_->now = std::max(schedule_->now, entry.due);
    // The callback may cancel this timer or start others: call a copy.
    const std::function<void()> callback = entry.callback;
    if (entry.period == Duration(0)) {
        entries.erase(next);
    } else {
        // Counts from the old due time, so repeats do not drift: a period of 10 advanced by 35
        // fires at 10, 20 and 30 and is next due at 40.
        entry.due += entry.period;
    }
    callback();
    return true;
}

void ManualTimerSource::advance(Duration duration) {
    // Fixed before any callback runs. A timer started by a callback still fires in this call if it
    // is due by then.
    const TimePoint target = schedule_->now + duration;
    while (fireNext(target)) {
    }
    schedule_->now = target;
}

void ManualTimerSource::stall(Duration duration) {
    schedule_->now += duration;
    // Each overdue timer fires once; what it schedules for later stays pending.
    std::vector<std::uint64_t> overdue;
    // Ids are collected first because callbacks may change the map. They fire in the order they
    // were started, not by due time.
    for (const auto& [id, entry] : schedule_->entries) {
        if (entry.due <= schedule_->now) {
            overdue.push_back(id);
        }
    }
    for (const std::uint64_t id : overdue) {
        const auto it = schedule_->entries.find(id);
        if (it == schedule_->entries.end()) {
            continue;  // cancelled by an earlier callback
        }
        Schedule::Entry& entry = it->second;
        const std::function<void()> callback = entry.callback;
        if (entry.period == Duration(0)) {
            schedule_->entries.erase(it);
        } else {
            // Counts from the time after the jump: a period of 10 stalled by 35 fires once and is
            // next due at 45.
            entry.due = schedule_->now + entry.period;
        }
        callback();
    }
}

// A repeating timer counts until its Handle is destroyed; a one-shot timer drops out just before
// its callback runs.
std::size_t ManualTimerSource::pendingTimers() const {
    return schedule_->entries.size();
}

}  // namespace orvella
