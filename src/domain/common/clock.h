#pragma once

#include <chrono>
#include <cstdint>

namespace orvella {

// Wall-clock time, passed in wherever "now" matters (new identities, dates
// written to documents, time stamps in file names) so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;

    // Microseconds since the Unix epoch, from which IdSource makes identities.
    std::int64_t nowMicros() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(now().time_since_epoch())
            .count();
    }
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace orvella
