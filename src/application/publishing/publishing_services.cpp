/*
 * Looks a destination up in the configured list alone; the publisher and authenticator maps play
 * no part.
 */
#include "application/publishing/publishing_services.h"

#include <algorithm>

namespace orvella {

bool PublishingServices::isConfigured(PublishTarget target) const {
    return std::find(configuredTargets.begin(), configuredTargets.end(), target) !=
           configuredTargets.end();
}

}  // namespace orvella
