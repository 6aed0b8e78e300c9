/*
 * Pairs each destination's authenticator with a shared token store to tell whether it is
 * connected, to sign in and to disconnect. Signing in takes two steps, authorize and then write,
 * and one shared promise is settled by whichever step ends the attempt.
 */
#include "application/publishing/manage_accounts.h"

#include "application/async/ready_future.h"
#include "application/async/shared_promise.h"

namespace orvella {

ManageAccounts::ManageAccounts(
    std::map<PublishTarget, std::shared_ptr<OAuthAuthenticator>> authenticators,
    std::shared_ptr<OAuthTokenStore> tokenStore)
    : authenticators_(std::move(authenticators)), tokenStore_(std::move(tokenStore)) {}

std::shared_ptr<OAuthAuthenticator> ManageAccounts::authenticatorFor(PublishTarget target) const {
    auto found = authenticators_.find(target);
    return found == authenticators_.end() ? nullptr : found->second;
}

QFuture<Result<bool>> ManageAccounts::isConnected(PublishTarget target) const {
    // The store is not asked here, so credentials still held for a destination without an
    // authenticator count as not connected.
    if (!authenticatorFor(target)) {
        return readyFuture(Result<bool>(false));
    }
    return tokenStore_->read(target).then(
        [](const Result<std::optional<OAuthCredentials>>& stored) -> Result<bool> {
            if (!stored) {
                return stored.error();
            }
            // Only presence is reported: a success holding false means nothing usable is stored,
            // which callers must tell apart from an error.
            return stored.value().has_value();
        });
}

QFuture<AuthStatus> ManageAccounts::connect(PublishTarget target) {
    auto authenticator = authenticatorFor(target);
    if (!authenticator) {
        return readyFuture(AuthStatus::oauth(std::string(publishTargetLabel(target)) +
                                             " does not support sign-in."));
    }
    SharedPromise<AuthStatus> promise;
    // The continuation holds the authenticator and the store, so the sign-in
    // and the write finish even when whoever asked has gone meanwhile.
    authenticator->authorize().then([promise, target, authenticator, store = tokenStore_](
                                        const AuthResult<OAuthCredentials>& signedIn) {
        // A failed sign-in is passed on without its credentials type, and the store keeps what it
        // had.
        if (!signedIn) {
            promise.settle(signedIn.failure<std::monostate>());
            return;
        }
        // Settling waits for the write, so success means the credentials were stored, not merely
        // granted.
        store->write(target, signedIn.value()).then([promise](const Status& written) {
            promise.settle(written ? AuthStatus(std::monostate()) : AuthStatus(written.error()));
        });
    });
    return promise.future();
}

QFuture<Status> ManageAccounts::disconnect(PublishTarget target) {
    // Needs no authenticator, so leftover credentials can be removed for any destination.
    return tokenStore_->remove(target);
}

}  // namespace orvella
