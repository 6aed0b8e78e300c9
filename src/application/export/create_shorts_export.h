#pragma once

// Exports one Auto Render short: a job that fails validation gives a run with
// exactly one `failed` event holding the first problem, and nothing starts;
// a valid job goes to the processor.

#include <memory>

#include "application/export/video_processor.h"

namespace orvella {

class CreateShortsExport {
public:
    // `processor` must outlive the use case and every run it returns.
    explicit CreateShortsExport(VideoProcessor& processor) : processor_(processor) {}

    std::unique_ptr<RenderRun> call(const ShortsRenderJob& job) const {
        if (auto problem = job.validate()) {
            return RenderRun::failing(std::move(*problem));
        }
        return processor_.render(job);
    }

private:
    VideoProcessor& processor_;
};

}  // namespace orvella
