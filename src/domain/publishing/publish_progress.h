#pragma once

// One event of one destination of a publish.

#include <optional>
#include <string>

#include "domain/publishing/publish_job_status.h"
#include "domain/publishing/publish_target.h"

namespace orvella {

struct PublishProgress {
    PublishTarget target = PublishTarget::youtubeShort;
    PublishJobStatus status = PublishJobStatus::queued;
    std::string message;             // the line shown under the destination
    std::optional<double> progress;  // 0..1; none while the amount done is unknown
    std::optional<std::string> url;  // the published item, when the platform names one

    // True for the events that end a destination.
    bool isFinal() const { return orvella::isFinal(status); }

    friend bool operator==(const PublishProgress&, const PublishProgress&) = default;
};

}  // namespace orvella
