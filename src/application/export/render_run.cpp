/*
 * Builds the run that only fails, and gates progress events so that none is emitted once a run has
 * stopped being live.
 */
#include "application/export/render_run.h"

#include <utility>

namespace orvella {
namespace {

class FailingRun final : public RenderRun {
public:
    explicit FailingRun(std::string message) : message_(std::move(message)) {}

private:
    void begin() override {
        // Report first: after finish() the run is no longer live and report() would drop the
        // event.
        report(RenderProgress::failed(message_));
        finish();
    }

    std::string message_;
};

}  // namespace

std::unique_ptr<RenderRun> RenderRun::failing(std::string message) {
    return std::make_unique<FailingRun>(std::move(message));
}

void RenderRun::report(const RenderProgress& event) {
    if (isLive()) {
        emit progressed(event);
    }
}

}  // namespace orvella
