#pragma once

// Signs the user in to one destination and renews its tokens.
//
// Both calls answer through a QFuture on the event loop. Sign-in and token
// problems the platform reports, and a destination that is not configured,
// are OAuthExceptions; no network or an unreadable answer are other errors.

#include <QFuture>

#include "domain/publishing/auth/auth_result.h"
#include "domain/publishing/auth/oauth_credentials.h"

namespace orvella {

class OAuthAuthenticator {
public:
    virtual ~OAuthAuthenticator() = default;

    // Runs the browser sign-in; fresh credentials with the account's name.
    virtual QFuture<AuthResult<OAuthCredentials>> authorize() = 0;
    // Renews the access token of `credentials`.
    virtual QFuture<AuthResult<OAuthCredentials>> refresh(const OAuthCredentials& credentials) = 0;
};

}  // namespace orvella
