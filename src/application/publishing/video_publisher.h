#pragma once

// Publishes one rendered video to one destination.

#include <functional>
#include <memory>

#include <QFuture>

#include "application/publishing/publish_run.h"
#include "domain/publishing/auth/auth_result.h"
#include "domain/publishing/auth/oauth_credentials.h"
#include "domain/publishing/publish_job.h"

namespace orvella {

// Renews the credentials of a running publish after the platform refused
// them (an answer of 401): the destination's refresh, stored as usual. The
// answer is the renewed credentials, an OAuthException when the platform
// refused the refresh too (the account must be connected again), or another
// error (no network).
using CredentialsRenewal = std::function<QFuture<AuthResult<OAuthCredentials>>()>;

class VideoPublisher {
public:
    virtual ~VideoPublisher() = default;

    // A run that publishes `job` (see PublishRun): every event for
    // `job.target`, the last one completed or failed. Failures are events;
    // a run that ends without a final event was cut short. The publisher must
    // outlive the run.
    virtual std::unique_ptr<PublishRun> publish(const PublishJob& job,
                                                const OAuthCredentials& credentials) = 0;

    // publish() for a run that may renew refused credentials through `renew`
    // (and does so at most once per refused request). Publishers whose
    // platform never refuses a token mid-way ignore it.
    virtual std::unique_ptr<PublishRun> publishWithRenewal(const PublishJob& job,
                                                           const OAuthCredentials& credentials,
                                                           CredentialsRenewal renew) {
        static_cast<void>(renew);
        return publish(job, credentials);
    }
};

}  // namespace orvella
