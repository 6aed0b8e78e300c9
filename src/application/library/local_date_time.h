#pragma once

// The system's local wall-clock time of an instant, to the microsecond, as the
// library stores its dates.

#include <chrono>

#include "domain/library/date_time.h"

namespace orvella {

DateTime localDateTime(std::chrono::system_clock::time_point instant);

// A stored value on the local wall clock: local values as they are, values
// read with a zone moved into the system's zone. Lets local and UTC entries be
// ordered and shown together.
DateTime toLocalWallClock(const DateTime& value);

}  // namespace orvella
