#pragma once

// One render, from the moment it is asked for until it has ended: a
// RunningJob (see there for the lifecycle) that reports `running` events and
// ends with one `completed` or `failed` event. Cancelling it stops a render
// process still to start from starting, or stops the running one and deletes
// its half-written file, before `finished()`. Destroying it does the same at
// once, waiting for the process to go.

#include <memory>
#include <string>

#include "application/async/running_job.h"
#include "domain/rendering/render_progress.h"

namespace orvella {

class RenderRun : public RunningJob {
    Q_OBJECT

public:
    using Event = RenderProgress;

    // A run that fails with `message` without doing anything: one `failed`
    // event, then the end.
    static std::unique_ptr<RenderRun> failing(std::string message);

signals:
    void progressed(const orvella::RenderProgress& event);

protected:
    explicit RenderRun(QObject* parent = nullptr) : RunningJob(parent) {}

    // Emits `event` unless the run was cancelled or has finished.
    void report(const RenderProgress& event);
};

}  // namespace orvella
