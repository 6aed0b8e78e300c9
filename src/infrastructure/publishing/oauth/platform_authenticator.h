#pragma once

// What the three platform authenticators hold: their own HTTP client, the
// shared sign-in flow, their destination's configuration as resolved when the
// registry was built, and the clock that dates new tokens. Continuations keep
// copies of the client and the configuration, never the authenticator, so a
// sign-in finishes even when its registry has gone.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "application/publishing/oauth_authenticator.h"
#include "domain/common/clock.h"
#include "domain/publishing/oauth_client_config.h"
#include "infrastructure/publishing/http/form_encoding.h"
#include "infrastructure/publishing/http/http_client.h"
#include "infrastructure/publishing/oauth/authorization_code_flow.h"

namespace orvella {

class PlatformAuthenticator : public OAuthAuthenticator {
protected:
    // The clock must outlive every call.
    PlatformAuthenticator(std::shared_ptr<HttpClient> http,
                          std::shared_ptr<const AuthorizationCodeFlow> flow,
                          OAuthClientConfig config, const Clock& clock)
        : http_(std::move(http)),
          flow_(std::move(flow)),
          config_(std::move(config)),
          clock_(clock) {}

    using ExchangeFields = std::function<FormFields(const AuthorizationCodeResult& code)>;

    // The browser sign-in on `loopbackPort`, then the code exchange: `fields`
    // made from the code are POSTed as a form to the token endpoint. The
    // exchange's answer (a transport error included), or the sign-in's
    // failure.
    QFuture<AuthResult<HttpResult>> signInAndExchange(
        const AuthorizationCodeFlow::BuildAuthorizationUri& buildUri, quint16 loopbackPort,
        ExchangeFields fields) const;

    // signInAndExchange with PKCE as Google and TikTok take it: the sign-in
    // query names the client by `idField`, joins the scopes with
    // `scopeSeparator` and carries `extraQuery` before the state; the
    // exchange sends the client, its secret, the code and its verifier.
    QFuture<AuthResult<HttpResult>> signInWithPkce(const QString& idField, char scopeSeparator,
                                                   FormFields extraQuery = {}) const;

    using ReadTokenAnswer = AuthResult<OAuthCredentials> (*)(
        const HttpResult& sent, const std::optional<OAuthCredentials>& previous,
        const Clock& clock);

    // The refresh-token grant as Google and TikTok take it: the client named
    // by `idField` ("client_id", "client_key"), its secret, the refresh token
    // and the grant type, read with `read`. Without a configured client it
    // fails with `notConfigured`; without a refresh token with `expired`.
    QFuture<AuthResult<OAuthCredentials>> refreshWithGrant(const OAuthCredentials& credentials,
                                                           const QString& idField,
                                                           const std::string& notConfigured,
                                                           const std::string& expired,
                                                           ReadTokenAnswer read) const;

    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<const AuthorizationCodeFlow> flow_;
    OAuthClientConfig config_;
    const Clock& clock_;
};

}  // namespace orvella
