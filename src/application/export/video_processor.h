#pragma once

#include <memory>

#include "application/export/render_run.h"
#include "domain/rendering/shorts_render_job.h"

namespace orvella {

// Renders one Auto Render short. The caller owns the returned run.
class VideoProcessor {
public:
    virtual ~VideoProcessor() = default;
    virtual std::unique_ptr<RenderRun> render(const ShortsRenderJob& job) = 0;
};

}  // namespace orvella
