#pragma once

// What library entries read without an identity or a time are given.
//
// One instance serves one read of the library: every entry without "id" gets
// the read's time in microseconds since the epoch as its identity, moved on by
// one for each further entry so that two such entries never share an identity;
// every entry without a readable time gets the read's local time.

#include <cstdint>
#include <string>

#include "domain/library/date_time.h"

namespace orvella {

class EntryDefaults {
public:
    EntryDefaults(std::int64_t nowMicros, DateTime localNow)
        : nextIdentity_(nowMicros), localNow_(localNow) {}

    std::string newIdentity() { return std::to_string(nextIdentity_++); }
    const DateTime& localNow() const { return localNow_; }

private:
    std::int64_t nextIdentity_;
    DateTime localNow_;
};

}  // namespace orvella
