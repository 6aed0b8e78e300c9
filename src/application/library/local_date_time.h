#pragma once

// The system's local wall-clock time of an instant, to the microsecond, as the
// library stores its dates.

#include <chrono>

#include "domain/library/date_time.h"

namespace orvella {

DateTime localDateTime(std::chrono::system_clock::time_point instant);

}  // namespace orvella
