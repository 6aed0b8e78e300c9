#pragma once

// Publishing one rendered video to several destinations at once.
//
// call() starts every job together and merges their events into one stream
// that ends once the slowest job has ended. Each job first gets usable
// credentials: stored ones, refreshed ones, or (YouTube and TikTok) a fresh
// browser sign-in announced by an `authorizing` event; Instagram never opens
// the browser and goes on without credentials. Then its publisher runs.
//
// One job's failure never stops the others. A sign-in or configuration
// problem fails the job with the OAuthException's own message; a store or
// network failure outside the publisher fails it with "Upload interrupted.
// Check your connection and retry this destination.".
//
// Cancelling the returned stream only stops the listening: jobs still running
// go on to their end unseen, and credentials they obtain are still stored.

#include <vector>

#include "application/publishing/publish_stream.h"
#include "application/publishing/publishing_services.h"
#include "domain/common/clock.h"
#include "domain/publishing/publish_job.h"

namespace orvella {

class PublishExport {
public:
    // The clock decides whether stored credentials have expired; it must
    // outlive every publish this starts.
    PublishExport(PublishingServices services, const Clock& clock);

    PublishStream* call(std::vector<PublishJob> jobs);

private:
    PublishingServices services_;
    const Clock& clock_;
};

}  // namespace orvella
