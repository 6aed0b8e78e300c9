#include "application/library/local_date_time.h"

#include <QDateTime>

namespace orvella {

DateTime localDateTime(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(instant.time_since_epoch()).count();
    // Qt knows the zone rules but counts milliseconds: ask it for the offset at
    // the instant and keep the microseconds ourselves.
    const auto millis =
        duration_cast<milliseconds>(floor<milliseconds>(instant).time_since_epoch());
    const qint64 offsetSeconds = QDateTime::fromMSecsSinceEpoch(millis.count()).offsetFromUtc();
    return DateTime::fromLocalMicros(micros + offsetSeconds * 1'000'000);
}

DateTime toLocalWallClock(const DateTime& value) {
    using namespace std::chrono;
    if (!value.isUtc()) {
        return value;
    }
    // The system clock cannot hold every stored value (it counts nanoseconds
    // on some platforms); far-off instants keep their UTC wall clock.
    constexpr auto limit = duration_cast<microseconds>(system_clock::duration::max()).count() / 2;
    if (value.micros() > limit || value.micros() < -limit) {
        return DateTime::fromLocalMicros(value.micros());
    }
    return localDateTime(system_clock::time_point(
        duration_cast<system_clock::duration>(microseconds(value.micros()))));
}

}  // namespace orvella
