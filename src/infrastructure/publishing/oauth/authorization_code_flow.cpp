/*
 * Runs one browser sign-in from a fresh PKCE pair and state to the returned code. The loopback
 * server must be listening before the URL is built, because the redirect URI names the port it
 * really got. The code then comes back with the redirect URI and verifier that belong to it, ready
 * for the token exchange.
 */
#include "infrastructure/publishing/oauth/authorization_code_flow.h"

#include <memory>

#include "application/async/ready_future.h"
#include "application/platform/url_launcher.h"
#include "infrastructure/publishing/oauth/pkce_pair.h"

namespace orvella {

AuthorizationCodeFlow::AuthorizationCodeFlow(UrlLauncher& launcher,
                                             LoopbackRedirectServer::Limits limits)
    : launcher_(launcher), limits_(limits) {}

QFuture<AuthResult<AuthorizationCodeResult>> AuthorizationCodeFlow::obtainCode(
    const BuildAuthorizationUri& buildAuthorizationUri, quint16 loopbackPort) const {
    using Outcome = AuthResult<AuthorizationCodeResult>;
    const PkcePair pkce = PkcePair::generate();
    const QString state = generateOAuthState();

    auto started = LoopbackRedirectServer::start(loopbackPort, limits_);
    if (!started) {
        return readyFuture(Outcome(started.error()));
    }
    // Deleted from the event loop: the last owner may let go from inside one
    // of the server's own handlers.
    std::shared_ptr<LoopbackRedirectServer> server(std::move(started).value().release(),
                                                   [](LoopbackRedirectServer* s) {
                                                       // Closing at once frees the port, while the object
                                                       // itself lives on until the event loop deletes it.
                                                       s->close();
                                                       s->deleteLater();
                                                   });
    const QString redirectUri = server->redirectUri();
    if (!launcher_.openUrl(buildAuthorizationUri(redirectUri, pkce.challenge, state))) {
        server->close();
        return readyFuture(Outcome::oauth("Could not open the browser for authorization."));
    }
    // The continuation's share of the server is what keeps it alive during the wait. The verifier
    // is copied along because the pair is local to this call.
    return server->waitForCode(state).then([server, redirectUri, verifier = pkce.verifier](
                                               const AuthResult<QString>& code) -> Outcome {
        server->close();
        if (!code) {
            return code.failure<AuthorizationCodeResult>();
        }
        return AuthorizationCodeResult{code.value(), redirectUri, verifier};
    });
}

}  // namespace orvella
