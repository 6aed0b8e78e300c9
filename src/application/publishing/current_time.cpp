#include "application/publishing/current_time.h"

#include "application/library/local_date_time.h"

namespace orvella {

CurrentTime currentTime(const Clock& clock) {
    // One reading for both, so they never straddle a boundary between them.
    const auto now = clock.now();
    return {
        .localMicros = localDateTime(now).micros(),
        .utcMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count()};
}

DateTime localTimeAfter(const Clock& clock, std::chrono::seconds seconds) {
    return localDateTime(clock.now() + seconds);
}

}  // namespace orvella
