#pragma once

// One destination's credentials, kept between runs of the studio.

#include <optional>

#include <QFuture>

#include "domain/common/result.h"
#include "domain/publishing/auth/oauth_credentials.h"
#include "domain/publishing/publish_target.h"

namespace orvella {

class OAuthTokenStore {
public:
    virtual ~OAuthTokenStore() = default;

    // The destination's usable credentials, none when nothing usable is
    // stored, or why the store could not be read.
    virtual QFuture<Result<std::optional<OAuthCredentials>>> read(PublishTarget target) = 0;
    // Replaces what the destination held.
    virtual QFuture<Status> write(PublishTarget target, const OAuthCredentials& credentials) = 0;
    virtual QFuture<Status> remove(PublishTarget target) = 0;
};

}  // namespace orvella
