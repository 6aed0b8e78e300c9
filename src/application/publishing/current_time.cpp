#include "application/publishing/current_time.h"

#include "application/library/local_date_time.h"

namespace orvella {

CurrentTime currentTime(const Clock& clock) {
    const auto now = clock.now();
    return {.localMicros = localDateTime(now).micros(), .utcMicros = clock.nowMicros()};
}

DateTime localTimeAfter(const Clock& clock, std::chrono::seconds seconds) {
    return localDateTime(clock.now() + seconds);
}

}  // namespace orvella
