#pragma once

// Instagram business login: an authorization code through the browser
// (without PKCE) on the fixed redirect "http://127.0.0.1:8752/", exchanged for
// a short-lived token and that for a long-lived one, which is renewed rather
// than refreshed (so the refresh token is the access token itself). The
// account's name is "@" + its username.

#include <memory>

#include "infrastructure/publishing/oauth/platform_authenticator.h"

namespace orvella {

class InstagramOAuthAuthenticator final : public PlatformAuthenticator {
public:
    // The redirect port the Meta app registration must list.
    static constexpr quint16 kRedirectPort = 8752;

    // `graphBase` is the Instagram Graph API's scheme and host. The clock must
    // outlive every call.
    InstagramOAuthAuthenticator(std::shared_ptr<HttpClient> http,
                                std::shared_ptr<const AuthorizationCodeFlow> flow,
                                OAuthClientConfig config, QString graphBase, const Clock& clock,
                                quint16 redirectPort = kRedirectPort);

    QFuture<AuthResult<OAuthCredentials>> authorize() override;
    QFuture<AuthResult<OAuthCredentials>> refresh(const OAuthCredentials& credentials) override;

private:
    QString graphBase_;
    quint16 redirectPort_;
};

}  // namespace orvella
