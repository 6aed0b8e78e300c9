/*
 * Checks the path before the metadata, so a missing video is reported ahead of any title problem.
 */
#include "domain/publishing/publish_job.h"

#include "domain/common/text.h"

namespace orvella {

std::optional<std::string> PublishJob::validate() const {
    if (isBlank(videoPath)) {
        return "No rendered video to publish.";
    }
    return metadata.validate();
}

}  // namespace orvella
