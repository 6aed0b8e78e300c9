#pragma once

// Publishes one rendered video to one destination.

#include "domain/publishing/auth/oauth_credentials.h"
#include "domain/publishing/publish_job.h"

namespace orvella {

class PublishStream;

class VideoPublisher {
public:
    virtual ~VideoPublisher() = default;

    // Starts at once and reports on the returned stream (see PublishStream),
    // every event for `job.target`, the last one completed or failed. The
    // stream belongs to itself and goes once it has ended.
    virtual PublishStream* publish(const PublishJob& job, const OAuthCredentials& credentials) = 0;
};

}  // namespace orvella
