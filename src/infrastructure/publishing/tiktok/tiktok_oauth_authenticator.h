#pragma once

// TikTok sign-in: authorization code with PKCE through the browser. TikTok
// names no account, so every TikTok account is "TikTok account".

#include <memory>

#include "application/publishing/oauth_authenticator.h"
#include "domain/common/clock.h"
#include "domain/publishing/oauth_client_config.h"
#include "infrastructure/publishing/http/http_client.h"
#include "infrastructure/publishing/oauth/authorization_code_flow.h"

namespace orvella {

class TiktokOAuthAuthenticator final : public OAuthAuthenticator {
public:
    // The clock must outlive every call.
    TiktokOAuthAuthenticator(std::shared_ptr<HttpClient> http,
                             std::shared_ptr<const AuthorizationCodeFlow> flow,
                             OAuthClientConfig config, const Clock& clock);

    QFuture<AuthResult<OAuthCredentials>> authorize() override;
    QFuture<AuthResult<OAuthCredentials>> refresh(const OAuthCredentials& credentials) override;

private:
    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<const AuthorizationCodeFlow> flow_;
    OAuthClientConfig config_;
    const Clock& clock_;
};

}  // namespace orvella
