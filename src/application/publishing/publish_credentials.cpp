/*
 * Drives the credential steps of a publish as a chain of futures: stored credentials are read and
 * judged, then used, refreshed or replaced by a sign-in, and what is obtained is written before it
 * is answered. Each chase is a heap object with one promise; it ends by settling that promise or
 * by dropping it unsettled, and deletes itself later in both cases. Renewal enters at the refresh
 * step and bypasses the judging.
 */
#include "application/publishing/publish_credentials.h"

#include <utility>

#include <QObject>

#include "application/async/ready_future.h"
#include "application/async/shared_promise.h"
#include "application/async/when_finished.h"
#include "application/publishing/current_time.h"

namespace orvella {
namespace {

using Outcome = AuthResult<OAuthCredentials>;
using Then = std::function<void(const Outcome&)>;

// The steps for one destination. It owns itself and goes once it has
// answered or is no longer wanted.
class CredentialsChase final : public QObject {
public:
    explicit CredentialsChase(CredentialsRequest request) : request_(std::move(request)) {}

    QFuture<Outcome> start() {
        whenFinished(
            request_.tokenStore->read(request_.target), this,
            [this](const Result<std::optional<OAuthCredentials>>& stored) { choose(stored); });
        return promise_.future();
    }

    QFuture<Outcome> renew(const OAuthCredentials& refused) {
        refresh(refused, [this, refused](const Outcome& renewed) {
            // Success and other errors, such as a failed write, are answered as they are; only a
            // refusal goes on to touch the store.
            if (!renewed.isOAuthException()) {
                answer(renewed);
                return;
            }
            whenFinished(
                request_.tokenStore->read(request_.target), this,
                [this, refused, renewed](const Result<std::optional<OAuthCredentials>>& stored) {
                    // The store is read again because a sign-in may have replaced the credentials
                    // while the refresh ran. Newer ones differ from `refused` and are kept, and an
                    // empty store differs too, so nothing is removed.
                    if (!stored || stored.value() != refused) {
                        answer(renewed);
                        return;
                    }
                    // The removal's own status is ignored: the caller hears the refusal either
                    // way.
                    whenFinished(request_.tokenStore->remove(request_.target), this,
                                 [this, renewed](const Status&) { answer(renewed); });
                });
        });
        return promise_.future();
    }

private:
    void choose(const Result<std::optional<OAuthCredentials>>& stored) {
        // Asked after the read, since the publish may have been cancelled while it was pending.
        if (!request_.wanted()) {
            drop();
            return;
        }
        if (!stored) {
            answer(Outcome(stored.error()));
            return;
        }
        const std::optional<OAuthCredentials>& credentials = stored.value();
        if (credentials && !credentials->isExpired(currentTime(*request_.clock))) {
            answer(*credentials);
            return;
        }
        // False both when nothing is stored and when expired credentials cannot be refreshed.
        const bool refreshable = credentials && credentials->canRefresh();
        if (request_.target == PublishTarget::instagramReel) {
            // The hand-off needs no account: never a browser here.
            if (!refreshable) {
                answer(OAuthCredentials{});
                return;
            }
            // Only a refusal turns into empty credentials; a network or store failure is still
            // reported. The empty ones are not written, so the stored ones stay.
            refresh(*credentials, [this](const Outcome& renewed) {
                answer(renewed.isOAuthException() ? OAuthCredentials{} : renewed);
            });
            return;
        }
        if (!refreshable) {
            signIn();
            return;
        }
        refresh(*credentials, [this](const Outcome& renewed) {
            if (renewed.isOAuthException()) {
                signIn();
                return;
            }
            answer(renewed);
        });
    }

    // The callback is bound to this object rather than to whoever asked, and `wanted` is not
    // consulted, so a refresh once begun is also stored. `then` runs after that write.
    void refresh(const OAuthCredentials& credentials, Then then) {
        whenFinished(
            request_.authenticator->refresh(credentials), this,
            [this, then = std::move(then)](const Outcome& renewed) { store(renewed, then); });
    }

    void signIn() {
        // Asked again because a refused refresh can lead here long after the first check.
        if (!request_.wanted()) {
            drop();
            return;
        }
        request_.signingIn();
        if (!request_.wanted()) {  // its listener cancelled on hearing it
            drop();
            return;
        }
        whenFinished(request_.authenticator->authorize(), this, [this](const Outcome& signedIn) {
            store(signedIn, [this](const Outcome& stored) { answer(stored); });
        });
    }

    // Writes what was obtained; `then` hears it, or the write's failure.
    void store(const Outcome& obtained, const Then& then) {
        // A failure skips the write, leaving the stored credentials untouched.
        if (!obtained) {
            then(obtained);
            return;
        }
        whenFinished(request_.tokenStore->write(request_.target, obtained.value()), this,
                     [then, obtained](const Status& written) {
                         // When the write fails, its error replaces the credentials, even though
                         // the platform granted them.
                         then(written ? obtained : Outcome(written.error()));
                     });
    }

    void answer(const Outcome& outcome) {
        promise_.settle(outcome);
        // Deferred, so the object outlives the callback that is still running inside it.
        deleteLater();
    }

    // The promise goes with this object, so the future ends cancelled.
    void drop() { deleteLater(); }

    CredentialsRequest request_;
    SharedPromise<Outcome> promise_;
};

}  // namespace

QFuture<AuthResult<OAuthCredentials>> renewPublishCredentials(
    PublishTarget target, std::shared_ptr<OAuthAuthenticator> authenticator,
    std::shared_ptr<OAuthTokenStore> tokenStore, OAuthCredentials refused) {
    // `clock`, `wanted` and `signingIn` stay unset. Calling an empty std::function throws, so the
    // renewal path must not reach choose or signIn.
    CredentialsRequest request{.target = target,
                               .authenticator = std::move(authenticator),
                               .tokenStore = std::move(tokenStore)};
    return (new CredentialsChase(std::move(request)))->renew(refused);
}

QFuture<AuthResult<OAuthCredentials>> obtainPublishCredentials(CredentialsRequest request) {
    // Returns before any other field is used, so the store and callbacks matter only when there is
    // an authenticator.
    if (!request.authenticator) {
        return readyFuture(Outcome(OAuthCredentials{}));
    }
    return (new CredentialsChase(std::move(request)))->start();
}

}  // namespace orvella
