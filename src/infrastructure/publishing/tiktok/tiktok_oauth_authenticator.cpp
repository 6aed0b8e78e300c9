/*
 * Signs in to TikTok and renews its tokens. Both paths end in the same parser, which turns the
 * token answer into credentials or an OAuth failure; the browser flow and the grant request come
 * from the base class.
 */
#include "infrastructure/publishing/tiktok/tiktok_oauth_authenticator.h"

#include "application/async/ready_future.h"
#include "domain/common/json_fields.h"
#include "infrastructure/publishing/http/response_json.h"
#include "infrastructure/publishing/oauth/oauth_build_settings.h"
#include "infrastructure/publishing/oauth/token_request.h"

namespace orvella {
namespace {

using Outcome = AuthResult<OAuthCredentials>;

std::string notConfigured() {
    return "TikTok is not configured. Provide TIKTOK_CLIENT_KEY and TIKTOK_CLIENT_SECRET via " +
           std::string(OAuthBuildSettings::kDefinitionsOption) + ".";
}

// A first sign-in passes no previous credentials; a renewal reaches this function as the callback
// given to refreshWithGrant.
Outcome parseTokenResponse(const HttpResult& sent, const std::optional<OAuthCredentials>& previous,
                           const Clock& clock) {
    const auto answer = readTokenAnswer(sent, "TikTok");
    if (!answer) {
        return answer.failure<OAuthCredentials>();
    }
    const JsonValue json = answer->root();
    const auto error = textForm(json["error"]);
    // An "error" of "ok" or an empty one counts as success. Otherwise the description is shown, or
    // the code when there is none: "invalid_grant" alone gives "TikTok authorization failed:
    // invalid_grant".
    if (error && !error->empty() && *error != "ok") {
        return Outcome::oauth("TikTok authorization failed: " +
                              textForm(json["error_description"]).value_or(*error));
    }
    const auto accessToken = textMember(json, "access_token");
    if (!accessToken || accessToken->empty()) {
        return Outcome::oauth("TikTok returned no access token.");
    }
    OAuthCredentials credentials = credentialsFrom(json, *accessToken, previous, ',', clock);
    // Fills in the name only when credentialsFrom has set none.
    if (!credentials.accountName) {
        credentials.accountName = "TikTok account";
    }
    return credentials;
}

}  // namespace

TiktokOAuthAuthenticator::TiktokOAuthAuthenticator(
    std::shared_ptr<HttpClient> http, std::shared_ptr<const AuthorizationCodeFlow> flow,
    OAuthClientConfig config, const Clock& clock)
    : PlatformAuthenticator(std::move(http), std::move(flow), std::move(config), clock) {}

QFuture<Outcome> TiktokOAuthAuthenticator::authorize() {
    // Checked before the flow starts, so the browser is not opened for a sign-in that has no
    // client key to send.
    if (!config_.isConfigured()) {
        return readyFuture(Outcome::oauth(notConfigured()));
    }
    // TikTok calls the client id "client_key" and separates scopes with commas, where OAuth's
    // usual forms are "client_id" and spaces. The continuation captures the clock and not the
    // authenticator, so it needs only the clock to be alive when the answer comes.
    return signInWithPkce("client_key", ',')
        .then([&clock = clock_](const AuthResult<HttpResult>& exchanged) -> Outcome {
            if (!exchanged) {
                return exchanged.failure<OAuthCredentials>();
            }
            return parseTokenResponse(exchanged.value(), std::nullopt, clock);
        });
}

QFuture<Outcome> TiktokOAuthAuthenticator::refresh(const OAuthCredentials& credentials) {
    return refreshWithGrant(credentials, "client_key", notConfigured(),
                            "TikTok session expired. Reconnect required.", parseTokenResponse);
}

}  // namespace orvella
