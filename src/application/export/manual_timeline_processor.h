#pragma once

#include <memory>

#include "application/export/render_run.h"
#include "domain/editing/manual_render_job.h"

namespace orvella {

// Renders one Custom Timeline export. The caller owns the returned run.
class ManualTimelineProcessor {
public:
    virtual ~ManualTimelineProcessor() = default;
    virtual std::unique_ptr<RenderRun> render(const ManualRenderJob& job) = 0;
};

}  // namespace orvella
