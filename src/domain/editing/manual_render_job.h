#pragma once

#include <optional>
#include <string>

#include "domain/editing/manual_edit_project.h"

namespace orvella {

// A Custom Timeline export request. validate() is the single gate every
// timeline export passes before any FFmpeg work starts.
struct ManualRenderJob {
    ManualEditProject project;

    // The first problem as a sentence for the user, or nothing when the job may
    // be rendered. Messages about a clip start with the clip's name. A value
    // that is not a number never fails a check.
    std::optional<std::string> validate() const;
};

}  // namespace orvella
