#pragma once

// What the three authenticators share: the token request, the expiry of a
// token answer, scope lists, and "not configured" failures.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFuture>

#include "domain/common/clock.h"
#include "domain/common/json_value.h"
#include "domain/library/date_time.h"
#include "domain/publishing/auth/auth_result.h"
#include "domain/publishing/auth/oauth_credentials.h"
#include "infrastructure/publishing/http/form_encoding.h"
#include "infrastructure/publishing/http/http_client.h"

namespace orvella {

// POSTs `fields` form-encoded to `endpoint`.
QFuture<HttpResult> postForm(HttpClient& http, const std::string& endpoint,
                             const FormFields& fields);

// Now plus the answer's "expires_in" seconds (a fraction cut off), on the
// local wall clock; nothing when the answer has no such number.
std::optional<DateTime> expiryFrom(const JsonValue& answer, const Clock& clock);

// `text` split at each `separator`, empty pieces dropped.
std::vector<std::string> splitScopes(std::string_view text, char separator);
std::string joinScopes(const std::vector<std::string>& scopes, char separator);

// The JSON object of a Google or TikTok token answer: a status other than 200
// is an OAuthException `platform` + " token request failed: " + the body; a
// body that is not a JSON object is another error.
AuthResult<JsonTree> readTokenAnswer(const HttpResult& sent, std::string_view platform);

// The credentials of a token answer with a usable `accessToken`:
// "refresh_token" (else the previous one), "expires_in", "scope" split at
// `scopeSeparator` (else the previous scopes), and the previous account name.
OAuthCredentials credentialsFrom(const JsonValue& answer, std::string accessToken,
                                 const std::optional<OAuthCredentials>& previous,
                                 char scopeSeparator, const Clock& clock);

// "Bearer " + the token, as every authorised request sends it.
QByteArray bearer(const std::string& accessToken);

}  // namespace orvella
