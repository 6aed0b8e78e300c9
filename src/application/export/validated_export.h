#pragma once

// An export use case: a job that fails validation gives a run with exactly
// one `failed` event holding the first problem, and nothing starts; a valid
// job goes to the processor.

#include <memory>

#include "application/export/render_run.h"

namespace orvella {

template <typename Job, typename Processor>
class ValidatedExport {
public:
    // `processor` must outlive the use case and every run it returns.
    explicit ValidatedExport(Processor& processor) : processor_(processor) {}

    std::unique_ptr<RenderRun> call(const Job& job) const {
        if (auto problem = job.validate()) {
            return RenderRun::failing(std::move(*problem));
        }
        return processor_.render(job);
    }

private:
    Processor& processor_;
};

}  // namespace orvella
