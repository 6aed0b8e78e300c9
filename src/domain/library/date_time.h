#pragma once

// A date and time as the library stores it.
//
// Most values are local wall-clock times with no zone: written as
// "2024-12-15T09:30:00.000" (milliseconds always, "123456"-style microseconds
// only when the microsecond part is not zero). A value read with a zone ("Z"
// or an offset) is kept as a UTC instant and written back with a trailing "Z",
// so a document read and written again keeps every instant to the microsecond.
//
// Reading is lenient: a date ("2024-12-15" or "20241215"), optionally followed
// by "T", "t" or a space and a time ("09", "09:30", "09:30:15", "093015"), an
// optional fraction after "." or "," (digits past the sixth are dropped) and an
// optional zone ("Z", "+05:30", "-0800", "+01", with or without a space before
// it). Years outside 0000-9999 are written, and read, with a sign and six
// digits ("+012345", "-000001"). Values further than 100,000,000 days from
// 1970 are refused, like impossible dates such as February 30.
//
// The type holds no zone rules: turning "now" into a local time belongs to the
// layer that can ask the system for its zone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvella {

class DateTime {
public:
    // The largest distance from 1970-01-01T00:00 a value may have.
    static constexpr std::int64_t kMaxMicros = 100'000'000LL * 86'400'000'000LL;

    DateTime() = default;  // 1970-01-01T00:00:00.000, local

    // A local wall-clock time, counted as if the local clock were UTC.
    static DateTime fromLocalMicros(std::int64_t micros) { return DateTime(micros, false); }
    // A UTC instant.
    static DateTime fromUtcMicros(std::int64_t micros) { return DateTime(micros, true); }

    // Nothing when the text is not a date and time this type understands.
    static std::optional<DateTime> parse(std::string_view text);

    // The stored text form (see above).
    std::string toString() const;

    bool isUtc() const { return utc_; }
    // Microseconds since 1970-01-01T00:00 on this value's own clock: the
    // local wall clock, or UTC for a value read with a zone.
    std::int64_t micros() const { return micros_; }

    std::size_t hashValue() const;
    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    DateTime(std::int64_t micros, bool utc) : micros_(micros), utc_(utc) {}

    std::int64_t micros_ = 0;
    bool utc_ = false;
};

}  // namespace orvella
