#pragma once

// Exports one Auto Render short (see ValidatedExport).

#include "application/export/validated_export.h"
#include "application/export/video_processor.h"

namespace orvella {

class CreateShortsExport : public ValidatedExport<ShortsRenderJob, VideoProcessor> {
public:
    using ValidatedExport::ValidatedExport;
};

}  // namespace orvella
