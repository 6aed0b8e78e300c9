#pragma once

// Publishing one rendered video to several destinations at once.
//
// call() hands out one run (see PublishRun) for every job together: each job
// first gets usable credentials (see obtainPublishCredentials), then its
// publisher runs; the events of all jobs interleave as they happen, and the
// run ends once the slowest job has ended.
//
// One job's failure never stops the others. A sign-in or configuration
// problem fails the job with the OAuthException's own message; a store or
// network failure outside the publisher, or a publisher run that ends without
// its final event, fails it with "Upload interrupted. Check your connection
// and retry this destination.".
//
// Cancelling the run (or destroying it) stops every upload at once and starts
// no other; a refresh or sign-in already under way still stores the
// credentials it obtains, unseen.

#include <memory>
#include <vector>

#include "application/publishing/publish_run.h"
#include "application/publishing/publishing_services.h"
#include "domain/common/clock.h"
#include "domain/publishing/publish_job.h"

namespace orvella {

class PublishExport {
public:
    // The clock decides whether stored credentials have expired; it must
    // outlive every run this hands out.
    PublishExport(PublishingServices services, const Clock& clock);

    std::unique_ptr<PublishRun> call(std::vector<PublishJob> jobs) const;

private:
    PublishingServices services_;
    const Clock& clock_;
};

}  // namespace orvella
