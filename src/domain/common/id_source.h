#pragma once

// New identities for clips, profiles, projects and presets.
//
// An identity is the wall clock's microseconds since the Unix epoch, as decimal
// text, but strictly increasing within the process: the next value is
// max(now, last + 1). A split, a duplicate or a multi-file import that makes
// several identities in one call therefore never repeats one, even when the
// clock stands still (a manual clock in tests, or a coarse system clock).
//
// One IdSource is made by the composition root and passed to everything that
// makes identities; it may be used from several threads.

#include <atomic>
#include <cstdint>
#include <string>

#include "domain/common/clock.h"

namespace orvella {

class IdSource {
public:
    explicit IdSource(const Clock& clock) : clock_(clock) {}
    IdSource(const IdSource&) = delete;
    IdSource& operator=(const IdSource&) = delete;

    std::int64_t nextMicros() {
        const std::int64_t now = clock_.nowMicros();
        std::int64_t last = last_.load(std::memory_order_relaxed);
        std::int64_t next = 0;
        do {
            next = now > last ? now : last + 1;
        } while (!last_.compare_exchange_weak(last, next, std::memory_order_relaxed));
        return next;
    }

    std::string next() { return std::to_string(nextMicros()); }

private:
    const Clock& clock_;
    std::atomic<std::int64_t> last_{INT64_MIN};
};

}  // namespace orvella
