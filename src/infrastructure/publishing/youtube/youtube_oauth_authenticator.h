#pragma once

// Google sign-in for YouTube: authorization code with PKCE through the
// browser, offline access (a refresh token), and the channel title as the
// account's name.

#include <memory>

#include "application/publishing/oauth_authenticator.h"
#include "domain/common/clock.h"
#include "domain/publishing/oauth_client_config.h"
#include "infrastructure/publishing/http/http_client.h"
#include "infrastructure/publishing/oauth/authorization_code_flow.h"

namespace orvella {

class YoutubeOAuthAuthenticator final : public OAuthAuthenticator {
public:
    // `apiBase` is the YouTube Data API's scheme and host. The clock must
    // outlive every call.
    YoutubeOAuthAuthenticator(std::shared_ptr<HttpClient> http,
                              std::shared_ptr<const AuthorizationCodeFlow> flow,
                              OAuthClientConfig config, QString apiBase, const Clock& clock);

    QFuture<AuthResult<OAuthCredentials>> authorize() override;
    QFuture<AuthResult<OAuthCredentials>> refresh(const OAuthCredentials& credentials) override;

private:
    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<const AuthorizationCodeFlow> flow_;
    OAuthClientConfig config_;
    QString apiBase_;
    const Clock& clock_;
};

}  // namespace orvella
