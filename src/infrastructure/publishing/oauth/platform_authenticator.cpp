/*
 * Runs the token traffic shared by the platform authenticators. signInWithPkce supplies the
 * sign-in address and the exchange fields to signInAndExchange, which waits for the code and then
 * posts it to the token endpoint. refreshWithGrant needs no browser: it posts the stored refresh
 * token and passes the answer to the given reader. Results arrive through futures, including
 * failures found before a request is sent.
 */
#include "infrastructure/publishing/oauth/platform_authenticator.h"

#include "application/async/ready_future.h"
#include "application/async/shared_promise.h"
#include "infrastructure/publishing/oauth/token_request.h"

namespace orvella {

QFuture<AuthResult<HttpResult>> PlatformAuthenticator::signInAndExchange(
    const AuthorizationCodeFlow::BuildAuthorizationUri& buildUri, quint16 loopbackPort,
    ExchangeFields fields) const {
    // The exchange's future exists only once the code has arrived, so the caller gets this
    // promise's future at once, and both continuations hold copies of the promise to settle it.
    SharedPromise<AuthResult<HttpResult>> promise;
    flow_->obtainCode(buildUri, loopbackPort)
        .then([promise, http = http_, endpoint = config_.tokenEndpoint,
               fields = std::move(fields)](const AuthResult<AuthorizationCodeResult>& code) {
            if (!code) {
                promise.settle(code.failure<HttpResult>());
                return;
            }
            // postForm takes the client by reference, so the inner continuation captures the
            // shared pointer to keep it alive until the answer is in. A transport error is settled
            // as a value, so callers must check the inner HttpResult as well.
            postForm(*http, endpoint, fields(code.value()))
                .then([promise, http](const HttpResult& sent) { promise.settle(sent); });
        });
    return promise.future();
}

QFuture<AuthResult<HttpResult>> PlatformAuthenticator::signInWithPkce(const QString& idField,
                                                                      char scopeSeparator,
                                                                      FormFields extraQuery) const {
    const OAuthClientConfig config = config_;
    auto buildUri = [config, idField, scopeSeparator, extraQuery = std::move(extraQuery)](
                        const QString& redirectUri, const QString& challenge,
                        const QString& state) {
        FormFields query = {
            {idField, QString::fromStdString(config.clientId)},
            {"redirect_uri", redirectUri},
            {"response_type", "code"},
            {"scope", QString::fromStdString(joinScopes(config.scopes, scopeSeparator))},
            {"code_challenge", challenge},
            {"code_challenge_method", "S256"},
        };
        query.append(extraQuery);
        query.push_back({"state", state});
        return urlWithQuery(QString::fromStdString(config.authorizationEndpoint), query);
    };
    // OAuth requires the same redirect_uri here as in the sign-in query, so it is taken from the
    // code's result and not built again.
    auto exchange = [config, idField](const AuthorizationCodeResult& code) -> FormFields {
        return {{idField, QString::fromStdString(config.clientId)},
                {"client_secret", QString::fromStdString(config.clientSecret)},
                {"code", code.code},
                {"code_verifier", code.codeVerifier},
                {"grant_type", "authorization_code"},
                {"redirect_uri", code.redirectUri}};
    };
    // Port 0 leaves the choice of a free port to the system, which is why the redirect address
    // reaches buildUri as an argument.
    return signInAndExchange(buildUri, 0, exchange);
}

QFuture<AuthResult<OAuthCredentials>> PlatformAuthenticator::refreshWithGrant(
    const OAuthCredentials& credentials, const QString& idField, const std::string& notConfigured,
    const std::string& expired, ReadTokenAnswer read) const {
    using Outcome = AuthResult<OAuthCredentials>;
    // This test comes first, so a missing client is reported even when the refresh token is
    // missing too.
    if (!config_.isConfigured()) {
        return readyFuture(Outcome::oauth(notConfigured));
    }
    // The dereference of refreshToken below relies on this check.
    if (!credentials.canRefresh()) {
        return readyFuture(Outcome::oauth(expired));
    }
    // The continuation copies the old credentials so that `read` can carry over what the answer
    // omits. `http` is captured only to keep the client alive, and `clock` refers to the Clock
    // itself, not to this object.
    return postForm(*http_, config_.tokenEndpoint,
                    {{idField, QString::fromStdString(config_.clientId)},
                     {"client_secret", QString::fromStdString(config_.clientSecret)},
                     {"refresh_token", QString::fromStdString(*credentials.refreshToken)},
                     {"grant_type", "refresh_token"}})
        .then([credentials, read, http = http_, &clock = clock_](const HttpResult& sent) {
            return read(sent, credentials, clock);
        });
}

}  // namespace orvella
