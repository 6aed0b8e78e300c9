#include "application/async/retire_job.h"

namespace orvella {

void retireJob(std::unique_ptr<RunningJob> job, const QObject* listener, JobRetirement how) {
    if (!job) {
        return;
    }
    // From here the job owns itself: it goes from the event loop, never from
    // inside one of its signals, which may be running right now.
    RunningJob* retired = job.release();
    if (listener != nullptr) {
        retired->disconnect(listener);
    }
    if (retired->isFinished()) {
        retired->deleteLater();
        return;
    }
    // Connected before the cancel, in case the job ends inside it.
    QObject::connect(retired, &RunningJob::finished, retired, &QObject::deleteLater);
    if (how == JobRetirement::cancel) {
        retired->cancel();
    }
}

}  // namespace orvella
