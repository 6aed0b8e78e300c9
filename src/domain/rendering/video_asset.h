#pragma once

#include <string>

#include "domain/common/text.h"

namespace orvella {

// The source video of an Auto Render job.
struct VideoAsset {
    std::string path;

    // True when the path holds nothing but white space.
    bool isEmpty() const { return isBlank(path); }

    friend bool operator==(const VideoAsset&, const VideoAsset&) = default;
};

}  // namespace orvella
