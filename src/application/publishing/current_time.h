#pragma once

// The clock readings credentials are checked and dated with.

#include <chrono>

#include "domain/common/clock.h"
#include "domain/library/date_time.h"
#include "domain/publishing/auth/oauth_credentials.h"

namespace orvella {

// Now on the local wall clock and in UTC, for OAuthCredentials::isExpired.
CurrentTime currentTime(const Clock& clock);

// The local wall-clock time `seconds` from now: when a token that lives that
// long expires.
DateTime localTimeAfter(const Clock& clock, std::chrono::seconds seconds);

}  // namespace orvella
