/*
 * Sends token requests and turns their answers into credentials. An answer passes through
 * readTokenAnswer, which separates transport errors, refusals and unreadable bodies from a JSON
 * object; the caller takes the access token from that object and hands both to credentialsFrom.
 * That step dates the token and fills gaps from the previous credentials. The functions keep no
 * state, and the time comes from the clock passed in.
 */
#include "infrastructure/publishing/oauth/token_request.h"

#include <cmath>

#include "application/publishing/current_time.h"
#include "infrastructure/publishing/http/response_json.h"

namespace orvella {

QFuture<HttpResult> postForm(HttpClient& http, const std::string& endpoint,
                             const FormFields& fields) {
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(QString::fromStdString(endpoint));
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = formEncode(fields);
    return http.send(std::move(request));
}

std::optional<DateTime> expiryFrom(const JsonValue& answer, const Clock& clock) {
    const JsonValue expiresIn = answer["expires_in"];
    // A number sent as a string, such as "3600", does not count and leaves the expiry unknown.
    if (!expiresIn.isNumber()) {
        return std::nullopt;
    }
    // Ten years is longer than any token lives; the bound keeps the sum sane.
    constexpr double kLongest = 10.0 * 366 * 24 * 3600;
    const double seconds = std::trunc(expiresIn.asDouble());
    // The bound, 316,224,000 seconds, must be tested before the cast, because converting an
    // out-of-range double to an integer is undefined. A negative number within it passes and gives
    // a time in the past.
    if (!std::isfinite(seconds) || std::abs(seconds) > kLongest) {
        return std::nullopt;
    }
    return localTimeAfter(clock, std::chrono::seconds(static_cast<long long>(seconds)));
}

std::vector<std::string> splitScopes(std::string_view text, char separator) {
    std::vector<std::string> scopes;
    while (!text.empty()) {
        const auto end = text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty()) {
            scopes.emplace_back(piece);
        }
        // Without this break the last piece would loop forever: npos + 1 wraps to 0, so nothing
        // would be removed. With ',' the text "a,,b" gives "a" and "b".
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return scopes;
}

std::string joinScopes(const std::vector<std::string>& scopes, char separator) {
    std::string joined;
    for (const std::string& scope : scopes) {
        // The test is on the joined text, not the position, so empty scopes at the front add no
        // separator.
        if (!joined.empty()) {
            joined += separator;
        }
        joined += scope;
    }
    return joined;
}

AuthResult<JsonTree> readTokenAnswer(const HttpResult& sent, std::string_view platform) {
    // The status and body exist only when the request got an answer, so this comes before any use
    // of them.
    if (!sent) {
        return sent.error();
    }
    const std::string name(platform);
    if (sent->status != 200) {
        return AuthResult<JsonTree>::oauth(name +
                                           " token request failed: " + sent->text().toStdString());
    }
    auto answer = jsonObjectOf(sent->body);
    if (!answer) {
        return AuthResult<JsonTree>::error(
            name + " answered the token request with something that is not JSON.");
    }
    return std::move(*answer);
}

OAuthCredentials credentialsFrom(const JsonValue& answer, std::string accessToken,
                                 const std::optional<OAuthCredentials>& previous,
                                 char scopeSeparator, const Clock& clock) {
    OAuthCredentials credentials;
    credentials.accessToken = std::move(accessToken);
    credentials.refreshToken = textMember(answer, "refresh_token");
    // An answer to a refresh may leave out the refresh token; without the old one the next refresh
    // would be impossible.
    if (!credentials.refreshToken && previous) {
        credentials.refreshToken = previous->refreshToken;
    }
    // The expiry is never taken from the previous credentials, since it belonged to the old access
    // token.
    credentials.expiresAt = expiryFrom(answer, clock);
    if (const auto scope = textMember(answer, "scope")) {
        credentials.scopes = splitScopes(*scope, scopeSeparator);
    } else if (previous) {
        credentials.scopes = previous->scopes;
    }
    if (previous) {
        credentials.accountName = previous->accountName;
    }
    return credentials;
}

QByteArray bearer(const std::string& accessToken) {
    return "Bearer " + QByteArray::fromStdString(accessToken);
}

}  // namespace orvella
