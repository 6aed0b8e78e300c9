#pragma once

// Exports a Custom Timeline project (see ValidatedExport).

#include "application/export/manual_timeline_processor.h"
#include "application/export/validated_export.h"

namespace orvella {

class CreateManualTimelineExport
    : public ValidatedExport<ManualRenderJob, ManualTimelineProcessor> {
public:
    using ValidatedExport::ValidatedExport;
};

}  // namespace orvella
