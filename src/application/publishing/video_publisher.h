#pragma once

// Publishes one rendered video to one destination.

#include <memory>

#include "application/publishing/publish_run.h"
#include "domain/publishing/auth/oauth_credentials.h"
#include "domain/publishing/publish_job.h"

namespace orvella {

class VideoPublisher {
public:
    virtual ~VideoPublisher() = default;

    // A run that publishes `job` (see PublishRun): every event for
    // `job.target`, the last one completed or failed. Failures are events;
    // a run that ends without a final event was cut short. The publisher must
    // outlive the run.
    virtual std::unique_ptr<PublishRun> publish(const PublishJob& job,
                                                const OAuthCredentials& credentials) = 0;
};

}  // namespace orvella
