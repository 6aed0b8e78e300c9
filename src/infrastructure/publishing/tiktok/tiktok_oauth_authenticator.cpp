#include "infrastructure/publishing/tiktok/tiktok_oauth_authenticator.h"

#include "application/async/ready_future.h"
#include "application/async/shared_promise.h"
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

Outcome parseTokenResponse(const HttpResult& sent, const std::optional<OAuthCredentials>& previous,
                           const Clock& clock) {
    if (!sent) {
        return sent.error();
    }
    if (sent->status != 200) {
        return Outcome::oauth("TikTok token request failed: " + sent->text().toStdString());
    }
    const auto answer = jsonObjectOf(sent->body);
    if (!answer) {
        return Outcome::error("TikTok answered the token request with something that is not JSON.");
    }
    const JsonValue json = answer->root();
    const auto error = textForm(json["error"]);
    if (error && !error->empty() && *error != "ok") {
        return Outcome::oauth("TikTok authorization failed: " +
                              textForm(json["error_description"]).value_or(*error));
    }
    const auto accessToken = textMember(json, "access_token");
    if (!accessToken || accessToken->empty()) {
        return Outcome::oauth("TikTok returned no access token.");
    }
    OAuthCredentials credentials = credentialsFrom(json, *accessToken, previous, ',', clock);
    if (!credentials.accountName) {
        credentials.accountName = "TikTok account";
    }
    return credentials;
}

}  // namespace

TiktokOAuthAuthenticator::TiktokOAuthAuthenticator(
    std::shared_ptr<HttpClient> http, std::shared_ptr<const AuthorizationCodeFlow> flow,
    OAuthClientConfig config, const Clock& clock)
    : http_(std::move(http)), flow_(std::move(flow)), config_(std::move(config)), clock_(clock) {}

QFuture<Outcome> TiktokOAuthAuthenticator::authorize() {
    if (!config_.isConfigured()) {
        return readyFuture(Outcome::oauth(notConfigured()));
    }
    const OAuthClientConfig config = config_;
    auto buildUri = [config](const QString& redirectUri, const QString& challenge,
                             const QString& state) {
        return urlWithQuery(QString::fromStdString(config.authorizationEndpoint),
                            {{"client_key", QString::fromStdString(config.clientId)},
                             {"redirect_uri", redirectUri},
                             {"response_type", "code"},
                             {"scope", QString::fromStdString(joinScopes(config.scopes, ','))},
                             {"code_challenge", challenge},
                             {"code_challenge_method", "S256"},
                             {"state", state}});
    };
    SharedPromise<Outcome> promise;
    flow_->obtainCode(buildUri).then([promise, config, http = http_, &clock = clock_](
                                         const AuthResult<AuthorizationCodeResult>& code) {
        if (!code) {
            promise.settle(code.failure<OAuthCredentials>());
            return;
        }
        postForm(*http, config.tokenEndpoint,
                 {{"client_key", QString::fromStdString(config.clientId)},
                  {"client_secret", QString::fromStdString(config.clientSecret)},
                  {"code", code->code},
                  {"code_verifier", code->codeVerifier},
                  {"grant_type", "authorization_code"},
                  {"redirect_uri", code->redirectUri}})
            .then([promise, http, &clock](const HttpResult& sent) {
                promise.settle(parseTokenResponse(sent, std::nullopt, clock));
            });
    });
    return promise.future();
}

QFuture<Outcome> TiktokOAuthAuthenticator::refresh(const OAuthCredentials& credentials) {
    if (!config_.isConfigured()) {
        return readyFuture(Outcome::oauth(notConfigured()));
    }
    if (!credentials.canRefresh()) {
        return readyFuture(Outcome::oauth("TikTok session expired. Reconnect required."));
    }
    return postForm(*http_, config_.tokenEndpoint,
                    {{"client_key", QString::fromStdString(config_.clientId)},
                     {"client_secret", QString::fromStdString(config_.clientSecret)},
                     {"refresh_token", QString::fromStdString(*credentials.refreshToken)},
                     {"grant_type", "refresh_token"}})
        .then([credentials, http = http_, &clock = clock_](const HttpResult& sent) {
            return parseTokenResponse(sent, credentials, clock);
        });
}

}  // namespace orvella
