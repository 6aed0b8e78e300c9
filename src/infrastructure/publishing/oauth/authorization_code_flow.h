#pragma once

// One OAuth 2.0 authorization-code sign-in of a desktop program: a PKCE pair
// and a state value, a loopback server for the redirect, the platform's
// sign-in page opened in the default browser, and the code the browser brings
// back. The authenticators build the sign-in URL and exchange the code.
//
// The flow keeps nothing between sign-ins; several may run at once on
// different ports. Each sign-in's server lives until its code arrives, it
// fails, or its wait runs out, and is closed then.

#include <functional>

#include <QFuture>
#include <QString>
#include <QUrl>

#include "domain/publishing/auth/auth_result.h"
#include "infrastructure/publishing/oauth/loopback_redirect_server.h"

namespace orvella {

class UrlLauncher;

struct AuthorizationCodeResult {
    QString code;
    QString redirectUri;   // needed again for the token exchange
    QString codeVerifier;  // the PKCE verifier
};

class AuthorizationCodeFlow {
public:
    using BuildAuthorizationUri = std::function<QUrl(
        const QString& redirectUri, const QString& codeChallenge, const QString& state)>;

    // The launcher must outlive every sign-in this flow runs.
    explicit AuthorizationCodeFlow(UrlLauncher& launcher,
                                   LoopbackRedirectServer::Limits limits = {});

    // Failures: the socket error when the port cannot be bound; an
    // OAuthException when the browser cannot be opened, the platform denies
    // the sign-in, the redirect is wrong, or nothing comes back in time.
    QFuture<AuthResult<AuthorizationCodeResult>> obtainCode(
        const BuildAuthorizationUri& buildAuthorizationUri, quint16 loopbackPort = 0) const;

private:
    UrlLauncher& launcher_;
    LoopbackRedirectServer::Limits limits_;
};

}  // namespace orvella
