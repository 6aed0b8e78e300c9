#pragma once

// TikTok sign-in: authorization code with PKCE through the browser. TikTok
// names no account, so every TikTok account is "TikTok account".

#include <memory>

#include "infrastructure/publishing/oauth/platform_authenticator.h"

namespace orvella {

class TiktokOAuthAuthenticator final : public PlatformAuthenticator {
public:
    // The clock must outlive every call.
    TiktokOAuthAuthenticator(std::shared_ptr<HttpClient> http,
                             std::shared_ptr<const AuthorizationCodeFlow> flow,
                             OAuthClientConfig config, const Clock& clock);

    QFuture<AuthResult<OAuthCredentials>> authorize() override;
    QFuture<AuthResult<OAuthCredentials>> refresh(const OAuthCredentials& credentials) override;
};

}  // namespace orvella
