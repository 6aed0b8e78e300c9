/*
 * Signs in to Instagram and renews its tokens through a chain of HTTP calls. authorize() gets a
 * code through the browser, trades it for a short-lived token, trades that for a long-lived one
 * and then asks for the username. refresh() needs a single call with the stored token. Every token
 * answer passes through decodeTokenResponse(), which turns transport errors, error statuses and
 * unreadable bodies into failures. The continuations hold copies of the settings and a share of
 * the HTTP client instead of the authenticator itself; only the clock is held by reference.
 */
#include "infrastructure/publishing/instagram/instagram_oauth_authenticator.h"

#include "application/async/ready_future.h"
#include "application/async/shared_promise.h"
#include "domain/common/json_fields.h"
#include "infrastructure/publishing/http/response_json.h"
#include "infrastructure/publishing/oauth/token_request.h"

namespace orvella {
namespace {

using Outcome = AuthResult<OAuthCredentials>;

const std::string kNotConfigured =
    "Instagram is not configured. Add INSTAGRAM_APP_ID and INSTAGRAM_APP_SECRET, then register "
    "http://127.0.0.1:8752/ in the Meta app.";

// The answer's JSON object, or the failure it stands for. `context` names the
// step in messages ("sign-in", "token exchange", "token refresh").
AuthResult<JsonTree> decodeTokenResponse(const HttpResult& sent, const std::string& context) {
    if (!sent) {
        return sent.error();
    }
    // Parsed before the status is looked at, because a refused request can explain itself in JSON
    // too.
    auto answer = jsonObjectOf(sent->body);
    if (!sent->isSuccess()) {
        std::optional<std::string> detail;
        if (answer) {
            const JsonValue json = answer->root();
            const JsonValue error = json["error"];
            // The message is sought in "error.message", then "error_message", then "message", and
            // at last the whole body is used. A 400 with {"error_message": "Bad code"} during
            // "sign-in" reads "Instagram sign-in failed: Bad code".
            if (error.isObject()) {
                detail = textForm(error["message"]);
            }
            if (!detail) {
                detail = textForm(json["error_message"]);
            }
            if (!detail) {
                detail = textForm(json["message"]);
            }
        }
        return AuthResult<JsonTree>::oauth(
            "Instagram " + context + " failed: " + detail.value_or(sent->text().toStdString()));
    }
    // A success status with a body that is not a JSON object holds no token to read, so it fails
    // as well.
    if (!answer) {
        return AuthResult<JsonTree>::oauth("Instagram " + context +
                                           " returned an invalid response.");
    }
    return std::move(*answer);
}

// The method stays at its default, GET, and the values travel in the query. No owner is passed, so
// the request runs to its end even if the caller goes away.
QFuture<HttpResult> getFrom(HttpClient& http, const QString& url, const FormFields& query) {
    HttpRequest request;
    request.url = urlWithQuery(url, query);
    return http.send(std::move(request));
}

// "@" + the account's username; nothing on any problem.
QFuture<std::optional<std::string>> fetchUsername(HttpClient& http, const QString& graphBase,
                                                  const std::string& token) {
    return getFrom(http, graphBase + "/me",
                   {{"fields", "id,user_id,username,name"},
                    {"access_token", QString::fromStdString(token)}})
        .then([](const HttpResult& sent) {
            // Stays empty on every early return. The name is only for show, so a failed lookup
            // must not cost the user a finished sign-in.
            std::optional<std::string> name;
            if (!sent || !sent->isSuccess()) {
                return name;
            }
            const auto answer = jsonObjectOf(sent->body);
            if (!answer) {
                return name;
            }
            const auto username = textMember(answer->root(), "username");
            if (username && !username->empty()) {
                name = "@" + *username;
            }
            return name;
        });
}

}  // namespace

InstagramOAuthAuthenticator::InstagramOAuthAuthenticator(
    std::shared_ptr<HttpClient> http, std::shared_ptr<const AuthorizationCodeFlow> flow,
    OAuthClientConfig config, QString graphBase, const Clock& clock, quint16 redirectPort)
    : PlatformAuthenticator(std::move(http), std::move(flow), std::move(config), clock),
      graphBase_(std::move(graphBase)),
      redirectPort_(redirectPort) {}

QFuture<Outcome> InstagramOAuthAuthenticator::authorize() {
    if (!config_.isConfigured()) {
        // Answers at once, before a browser is opened or a port is bound.
        return readyFuture(Outcome::oauth(kNotConfigured));
    }
    // Copied so that the lambdas below do not reach back into this object, which may be gone when
    // an answer arrives.
    const OAuthClientConfig config = config_;
    // The unnamed second parameter is the PKCE challenge, which this sign-in leaves out of the
    // URL. The state must go in, since the loopback server accepts only a redirect that brings it
    // back.
    auto buildUri = [config](const QString& redirectUri, const QString&, const QString& state) {
        return urlWithQuery(QString::fromStdString(config.authorizationEndpoint),
                            {{"client_id", QString::fromStdString(config.clientId)},
                             {"redirect_uri", redirectUri},
                             {"response_type", "code"},
                             {"scope", QString::fromStdString(joinScopes(config.scopes, ','))},
                             {"state", state},
                             {"force_reauth", "true"}});
    };
    // The steps run in nested continuations, so one shared promise carries the outcome. Each
    // branch either settles it and returns, or starts the next step; a new branch must do one of
    // the two or the caller waits for ever.
    SharedPromise<Outcome> promise;
    // Second half of the sign-in, run only once a short-lived token is in hand. It takes the HTTP
    // client by shared pointer to keep it alive across both remaining requests.
    auto exchangeForLongLived = [promise, config, http = http_, graphBase = graphBase_,
                                 &clock = clock_](const std::string& shortLived) {
        getFrom(*http, graphBase + "/access_token",
                {{"grant_type", "ig_exchange_token"},
                 {"client_secret", QString::fromStdString(config.clientSecret)},
                 {"access_token", QString::fromStdString(shortLived)}})
            .then([promise, config, http, graphBase, &clock](const HttpResult& sent) {
                const auto answer = decodeTokenResponse(sent, "token exchange");
                if (!answer) {
                    promise.settle(answer.failure<OAuthCredentials>());
                    return;
                }
                const JsonValue json = answer->root();
                const auto token = textMember(json, "access_token");
                // A success answer can still lack the token or hold an empty one, and storing that
                // would look like a working sign-in.
                if (!token || token->empty()) {
                    promise.settle(
                        Outcome::oauth("Instagram returned no long-lived access token."));
                    return;
                }
                // The long-lived token is stored in both places because refresh() sends the
                // refresh token to renew it.
                OAuthCredentials credentials{.accessToken = *token,
                                             .refreshToken = *token,
                                             .expiresAt = expiryFrom(json, clock),
                                             .scopes = config.scopes};
                // Settles the promise with or without a name. Capturing the client keeps it from
                // being destroyed while this last request is under way.
                fetchUsername(*http, graphBase, *token)
                    .then([promise, credentials, http](const std::optional<std::string>& name) {
                        promise.settle(credentials.copyWith({.accountName = name}));
                    });
            });
    };
    // OAuth wants the same redirect URI here as in the sign-in URL, so it is taken from the flow's
    // result and not built anew.
    auto exchange = [config](const AuthorizationCodeResult& code) -> FormFields {
        return {{"client_id", QString::fromStdString(config.clientId)},
                {"client_secret", QString::fromStdString(config.clientSecret)},
                {"grant_type", "authorization_code"},
                {"redirect_uri", code.redirectUri},
                {"code", code.code}};
    };
    signInAndExchange(buildUri, redirectPort_, exchange)
        .then([promise, exchangeForLongLived](const AuthResult<HttpResult>& exchanged) {
            // Two layers can fail: this one is the browser sign-in, while the HTTP result inside
            // it is judged by decodeTokenResponse() below.
            if (!exchanged) {
                promise.settle(exchanged.failure<OAuthCredentials>());
                return;
            }
            const auto answer = decodeTokenResponse(exchanged.value(), "sign-in");
            if (!answer) {
                promise.settle(answer.failure<OAuthCredentials>());
                return;
            }
            const auto token = textMember(answer->root(), "access_token");
            if (!token || token->empty()) {
                promise.settle(Outcome::oauth("Instagram returned no access token."));
                return;
            }
            exchangeForLongLived(*token);
        });
    return promise.future();
}

QFuture<Outcome> InstagramOAuthAuthenticator::refresh(const OAuthCredentials& credentials) {
    if (!config_.isConfigured()) {
        return readyFuture(Outcome::oauth(kNotConfigured));
    }
    // The access token stands in only when no refresh token is stored at all. One that is present
    // but empty is kept as it is and ends in the "expired" failure below.
    const std::string token = credentials.refreshToken.value_or(credentials.accessToken);
    if (token.empty()) {
        return readyFuture(Outcome::oauth("Instagram session expired. Reconnect required."));
    }
    return getFrom(*http_, graphBase_ + "/refresh_access_token",
                   {{"grant_type", "ig_refresh_token"},
                    {"access_token", QString::fromStdString(token)}})
        .then([credentials, configScopes = config_.scopes, http = http_,
               &clock = clock_](const HttpResult& sent) -> Outcome {
            const auto answer = decodeTokenResponse(sent, "token refresh");
            if (!answer) {
                return answer.failure<OAuthCredentials>();
            }
            const JsonValue json = answer->root();
            const auto renewed = textMember(json, "access_token");
            if (!renewed || renewed->empty()) {
                return Outcome::oauth("Instagram returned no refreshed token.");
            }
            auto expiresAt = expiryFrom(json, clock);
            // An answer without a usable expiry keeps the former one, so the credentials do not
            // lose their date.
            if (!expiresAt) {
                expiresAt = credentials.expiresAt;
            }
            // The new token replaces both old ones. Scopes come from the stored credentials, or
            // from the settings when none were stored, and the account name is carried over
            // without asking for it again.
            return OAuthCredentials{
                .accessToken = *renewed,
                .refreshToken = *renewed,
                .expiresAt = expiresAt,
                .scopes = credentials.scopes.empty() ? configScopes : credentials.scopes,
                .accountName = credentials.accountName};
        });
}

}  // namespace orvella
