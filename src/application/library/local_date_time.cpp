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

}  // namespace orvella
