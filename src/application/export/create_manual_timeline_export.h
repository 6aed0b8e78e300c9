#pragma once

// Exports a Custom Timeline: a job that fails validation gives a run with
// exactly one `failed` event holding the first problem, and nothing starts;
// a valid job goes to the processor.

#include <memory>

#include "application/export/manual_timeline_processor.h"

namespace orvella {

class CreateManualTimelineExport {
public:
    // `processor` must outlive the use case and every run it returns.
    explicit CreateManualTimelineExport(ManualTimelineProcessor& processor)
        : processor_(processor) {}

    std::unique_ptr<RenderRun> call(const ManualRenderJob& job) const {
        if (auto problem = job.validate()) {
            return RenderRun::failing(std::move(*problem));
        }
        return processor_.render(job);
    }

private:
    ManualTimelineProcessor& processor_;
};

}  // namespace orvella
