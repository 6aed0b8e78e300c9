/*
 * Supplies a stored system time that stays put until set() replaces it or advance() shifts it.
 */
#pragma once

#include <chrono>

#include "domain/common/clock.h"

namespace orvella {

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    // Starts at the system clock's epoch by default.
    explicit ManualClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}
    std::chrono::system_clock::time_point now() const override { return now_; }
    void set(std::chrono::system_clock::time_point t) { now_ = t; }
    // A negative duration moves the time back.
    void advance(std::chrono::system_clock::duration d) { now_ += d; }

private:
    std::chrono::system_clock::time_point now_;
};

}  // namespace orvella
