#pragma once

// One destination's tokens and the account's display name, as kept in the
// secure store under "oauth_" + the destination's key suffix.
//
// Stored form: one object with exactly "accessToken", "refreshToken",
// "expiresAt", "scopes", "accountName" in that order; absent values are null;
// "expiresAt" is a local date-time without zone ("2025-01-31T09:30:00.000").
//
// Reading the stored form is strict where leniency would hide damage: a value
// that is not an object, or a member of the wrong type (a number for
// "expiresAt", an object for "scopes"), makes the whole entry unreadable, and
// the store deletes it. Missing or null members read as empty or absent, and
// an "expiresAt" text that is no date reads as absent.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/common/result.h"
#include "domain/library/date_time.h"

namespace orvella {

// "Now" on both clocks a stored expiry may be written in: the local wall clock
// (what the studio writes) and UTC (a value written with a zone).
struct CurrentTime {
    std::int64_t localMicros = 0;
    std::int64_t utcMicros = 0;
};

struct OAuthCredentials {
    // Credentials are treated as expired this long before they really expire.
    static constexpr std::chrono::seconds kExpiryMargin{60};

    std::string accessToken;  // empty: not connected
    std::optional<std::string> refreshToken;
    std::optional<DateTime> expiresAt;  // none: never expires
    std::vector<std::string> scopes;
    std::optional<std::string> accountName;  // channel title, "@user" or "TikTok account"

    static Result<OAuthCredentials> fromStoredJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    bool canRefresh() const { return refreshToken.has_value() && !refreshToken->empty(); }
    // True once `now` is strictly later than a minute before `expiresAt`.
    bool isExpired(const CurrentTime& now) const;

    struct Changes {
        std::optional<std::string> accountName;
    };
    // A copy with the given account name; without one, the old name stays.
    OAuthCredentials copyWith(const Changes& changes) const;

    friend bool operator==(const OAuthCredentials&, const OAuthCredentials&) = default;
};

}  // namespace orvella
