#pragma once

// One destination of one publish.

#include <optional>
#include <string>

#include "domain/publishing/publish_metadata.h"
#include "domain/publishing/publish_target.h"

namespace orvella {

struct PublishJob {
    std::string videoPath;  // the rendered file, absolute
    PublishTarget target = PublishTarget::youtubeShort;
    PublishMetadata metadata;

    // "No rendered video to publish." for a blank path, else the metadata's
    // first problem, else nothing.
    std::optional<std::string> validate() const;

    friend bool operator==(const PublishJob&, const PublishJob&) = default;
};

}  // namespace orvella
