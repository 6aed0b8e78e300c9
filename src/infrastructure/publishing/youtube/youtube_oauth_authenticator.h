#pragma once

// Google sign-in for YouTube: authorization code with PKCE through the
// browser, offline access (a refresh token), and the channel title as the
// account's name.

#include <memory>

#include "infrastructure/publishing/oauth/platform_authenticator.h"

namespace orvella {

class YoutubeOAuthAuthenticator final : public PlatformAuthenticator {
public:
    // `apiBase` is the YouTube Data API's scheme and host. The clock must
    // outlive every call.
    YoutubeOAuthAuthenticator(std::shared_ptr<HttpClient> http,
                              std::shared_ptr<const AuthorizationCodeFlow> flow,
                              OAuthClientConfig config, QString apiBase, const Clock& clock);

    QFuture<AuthResult<OAuthCredentials>> authorize() override;
    QFuture<AuthResult<OAuthCredentials>> refresh(const OAuthCredentials& credentials) override;

private:
    QString apiBase_;
};

}  // namespace orvella
