#pragma once

// Usable credentials for one destination of a publish: the stored ones while
// they are valid; else refreshed ones; else (YouTube and TikTok) a fresh
// browser sign-in, announced through `signingIn` just before it opens.
// Instagram never opens the browser: without valid or refreshable credentials
// it goes on with empty ones, as it does when its refresh is refused.
// Refreshed and new credentials are written to the store before they are
// handed on, so a later publish finds them.
//
// The answer is an OAuthException for a refused sign-in or a destination that
// is not configured, another error for a store or network failure.
//
// The steps run on their own, not on the publish that asked: `wanted` is
// asked before each new step (judging the stored credentials, a refresh, a
// sign-in) and a publish cancelled or gone meanwhile starts none of them.
// A refresh or sign-in already under way is seen through and its credentials
// stored, since the user may have signed in already and a refresh may have
// replaced the stored refresh token; the future then ends cancelled.

#include <functional>
#include <memory>

#include <QFuture>

#include "application/publishing/oauth_authenticator.h"
#include "application/publishing/oauth_token_store.h"
#include "domain/common/clock.h"
#include "domain/publishing/auth/auth_result.h"
#include "domain/publishing/publish_target.h"

namespace orvella {

struct CredentialsRequest {
    PublishTarget target = PublishTarget::youtubeShort;
    std::shared_ptr<OAuthAuthenticator> authenticator;  // none: empty credentials at once
    std::shared_ptr<OAuthTokenStore> tokenStore;
    // Decides whether stored credentials have expired; only read while
    // `wanted` holds.
    const Clock* clock = nullptr;
    std::function<bool()> wanted;
    std::function<void()> signingIn;
};

QFuture<AuthResult<OAuthCredentials>> obtainPublishCredentials(CredentialsRequest request);

// Renews `refused`, credentials the platform turned away in the middle of a
// publish, through the destination's refresh, and stores what it gives. When
// the platform refuses the refresh as well, the stored credentials are
// deleted if they are still `refused` (they cannot work again, and the next
// publish signs in afresh), and the answer is that refusal. Like a refresh
// above, it is seen through even when the publish that asked has gone.
QFuture<AuthResult<OAuthCredentials>> renewPublishCredentials(
    PublishTarget target, std::shared_ptr<OAuthAuthenticator> authenticator,
    std::shared_ptr<OAuthTokenStore> tokenStore, OAuthCredentials refused);

}  // namespace orvella
