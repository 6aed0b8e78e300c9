#pragma once

// A publish while it runs, to one destination or to several: a RunningJob
// (see there for the lifecycle) that reports `PublishProgress` events. Each
// destination's events end with one final event (`completed` or `failed`);
// a run that was not cancelled has sent the final event of every destination
// it covers before `finished()`.

#include "application/async/running_job.h"
#include "domain/publishing/publish_progress.h"

namespace orvella {

class PublishRun : public RunningJob {
    Q_OBJECT

public:
    using Event = PublishProgress;

signals:
    void progressed(const orvella::PublishProgress& event);

protected:
    explicit PublishRun(QObject* parent = nullptr) : RunningJob(parent) {}

    // Emits `event` unless the run was cancelled or has finished.
    void report(const PublishProgress& event) {
        if (isLive()) {
            emit progressed(event);
        }
    }
};

}  // namespace orvella
