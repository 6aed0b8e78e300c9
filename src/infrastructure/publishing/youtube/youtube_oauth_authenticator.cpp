/*
 * Gets YouTube credentials in two ways, by a browser sign-in or by renewing existing ones, and
 * both read Google's token answer with parseTokenResponse(). authorize() chains three steps: the
 * PKCE sign-in, the token answer, then a request for the channel title. A failure in the first two
 * settles the result as that failure; a missing title does not fail the sign-in.
 */
#include "infrastructure/publishing/youtube/youtube_oauth_authenticator.h"

#include "application/async/ready_future.h"
#include "application/async/shared_promise.h"
#include "infrastructure/publishing/http/response_json.h"
#include "infrastructure/publishing/oauth/oauth_build_settings.h"
#include "infrastructure/publishing/oauth/token_request.h"

namespace orvella {
namespace {

using Outcome = AuthResult<OAuthCredentials>;

std::string notConfigured() {
    return "YouTube is not configured. Provide YOUTUBE_CLIENT_ID and YOUTUBE_CLIENT_SECRET via " +
           std::string(OAuthBuildSettings::kDefinitionsOption) + ".";
}

// `previous` is empty on a first sign-in. An answer without a usable access token becomes an OAuth
// failure here, so credentialsFrom() is handed only a non-empty token.
Outcome parseTokenResponse(const HttpResult& sent, const std::optional<OAuthCredentials>& previous,
                           const Clock& clock) {
    const auto answer = readTokenAnswer(sent, "Google");
    if (!answer) {
        return answer.failure<OAuthCredentials>();
    }
    const JsonValue json = answer->root();
    const auto accessToken = textMember(json, "access_token");
    if (!accessToken || accessToken->empty()) {
        return Outcome::oauth("Google returned no access token.");
    }
    return credentialsFrom(json, *accessToken, previous, ' ', clock);
}

// The signed-in channel's title; nothing on any problem.
QFuture<std::optional<std::string>> fetchChannelTitle(HttpClient& http, const QString& apiBase,
                                                      const std::string& accessToken) {
    HttpRequest request;
    request.url = QUrl(apiBase + "/youtube/v3/channels?part=snippet&mine=true");
    request.headers = {{"Authorization", bearer(accessToken)}};
    return http.send(std::move(request)).then([](const HttpResult& sent) {
        std::optional<std::string> title;
        // The title only serves as the account's name, so errors end in an empty value instead of
        // a failure.
        if (!sent || sent->status != 200) {
            return title;
        }
        const auto answer = jsonObjectOf(sent->body);
        if (!answer) {
            return title;
        }
        const JsonValue items = answer->root()["items"];
        // An account without a channel can have no items; checking first keeps begin() below from
        // being read on an empty list.
        if (!items.isArray() || items.size() == 0) {
            return title;
        }
        return textMember((*items.elements().begin())["snippet"], "title");
    });
}

}  // namespace

YoutubeOAuthAuthenticator::YoutubeOAuthAuthenticator(
    std::shared_ptr<HttpClient> http, std::shared_ptr<const AuthorizationCodeFlow> flow,
    OAuthClientConfig config, QString apiBase, const Clock& clock)
    : PlatformAuthenticator(std::move(http), std::move(flow), std::move(config), clock),
      apiBase_(std::move(apiBase)) {}

QFuture<Outcome> YoutubeOAuthAuthenticator::authorize() {
    if (!config_.isConfigured()) {
        return readyFuture(Outcome::oauth(notConfigured()));
    }
    // Captured by copy in both continuations, so whichever step ends the chain can settle the one
    // future returned below.
    SharedPromise<Outcome> promise;
    // Google issues a refresh token only for offline access, and asking for consent each time
    // makes it issue one again to an account that agreed before.
    signInWithPkce("client_id", ' ', {{"access_type", "offline"}, {"prompt", "consent"}})
        .then([promise, http = http_, apiBase = apiBase_,
               &clock = clock_](const AuthResult<HttpResult>& exchanged) {
            if (!exchanged) {
                promise.settle(exchanged.failure<OAuthCredentials>());
                return;
            }
            Outcome parsed = parseTokenResponse(exchanged.value(), std::nullopt, clock);
            if (!parsed) {
                promise.settle(std::move(parsed));
                return;
            }
            const OAuthCredentials credentials = parsed.value();
            // Needs the new token, so it can start only after parsing. Capturing `http` keeps the
            // client alive until the title answer arrives.
            fetchChannelTitle(*http, apiBase, credentials.accessToken)
                .then([promise, credentials, http](const std::optional<std::string>& title) {
                    promise.settle(credentials.copyWith({.accountName = title}));
                });
        });
    return promise.future();
}

// Passing parseTokenResponse() gives a renewed token the same checks as a first one. The channel
// title is not requested again here.
QFuture<Outcome> YoutubeOAuthAuthenticator::refresh(const OAuthCredentials& credentials) {
    return refreshWithGrant(credentials, "client_id", notConfigured(),
                            "YouTube session expired. Reconnect required.", parseTokenResponse);
}

}  // namespace orvella
