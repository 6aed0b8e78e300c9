#include "application/async/running_job.h"

#include <QMetaObject>

namespace orvella {

RunningJob::RunningJob(QObject* parent) : QObject(parent) {
    // Virtual dispatch is only safe once the subclass exists, and nobody has
    // connected yet: begin from the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isLive()) {
                begin();
            }
        },
        Qt::QueuedConnection);
}

void RunningJob::cancel() {
    if (!isLive()) {
        return;
    }
    cancelled_ = true;
    stopWork();
}

void RunningJob::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    emit finished();
}

void RunningJob::finishLater() {
    QMetaObject::invokeMethod(this, &RunningJob::finish, Qt::QueuedConnection);
}

}  // namespace orvella
