#pragma once

// What the publishing screens and use cases work with: the destinations that
// are configured, one publisher and one authenticator per destination, and the
// one credential store. Shared pointers, so that a publish still running when
// its screen closes keeps what it needs until it ends.

#include <map>
#include <memory>
#include <vector>

#include "application/publishing/oauth_authenticator.h"
#include "application/publishing/oauth_token_store.h"
#include "application/publishing/video_publisher.h"
#include "domain/publishing/publish_target.h"

namespace orvella {

struct PublishingServices {
    std::vector<PublishTarget> configuredTargets;  // in PublishTarget order
    std::map<PublishTarget, std::shared_ptr<VideoPublisher>> publishers;
    std::map<PublishTarget, std::shared_ptr<OAuthAuthenticator>> authenticators;
    std::shared_ptr<OAuthTokenStore> tokenStore;

    bool isConfigured(PublishTarget target) const;
};

}  // namespace orvella
