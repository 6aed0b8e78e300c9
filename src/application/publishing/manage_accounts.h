#pragma once

// Connecting and disconnecting accounts: the use case behind the Connect and
// Disconnect controls.
//
// A connect that is running when its screen closes still finishes: the
// credentials of a sign-in completed in the browser are stored all the same.

#include <map>
#include <memory>

#include <QFuture>

#include "application/publishing/oauth_authenticator.h"
#include "application/publishing/oauth_token_store.h"
#include "domain/publishing/publish_target.h"

namespace orvella {

class ManageAccounts {
public:
    ManageAccounts(std::map<PublishTarget, std::shared_ptr<OAuthAuthenticator>> authenticators,
                   std::shared_ptr<OAuthTokenStore> tokenStore);

    // False for a destination without an authenticator; otherwise whether the
    // store holds usable credentials for it. A store failure is an error.
    QFuture<Result<bool>> isConnected(PublishTarget target) const;

    // Runs the destination's sign-in and stores the credentials. Failures of
    // either step come back as they are; a destination without an
    // authenticator fails with label + " does not support sign-in.".
    QFuture<AuthStatus> connect(PublishTarget target);

    // Deletes the destination's stored credentials.
    QFuture<Status> disconnect(PublishTarget target);

private:
    std::shared_ptr<OAuthAuthenticator> authenticatorFor(PublishTarget target) const;

    std::map<PublishTarget, std::shared_ptr<OAuthAuthenticator>> authenticators_;
    std::shared_ptr<OAuthTokenStore> tokenStore_;
};

}  // namespace orvella
