#pragma once

// A thread of its own for blocking file work, taken off the event loop: calls
// run one at a time, in the order they were made, and answer through a
// QFuture (wait with whenFinished). Destroying the worker waits for the call
// under way and those queued behind it, so a write that was asked for is
// written, also when the studio closes right after.

#include <utility>

#include <QString>
#include <QThreadPool>

#include "application/async/shared_promise.h"

namespace orvella {

class SerialWorker {
public:
    explicit SerialWorker(const QString& name) {
        pool_.setMaxThreadCount(1);
        pool_.setObjectName(name);
    }
    ~SerialWorker() { pool_.waitForDone(); }
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Runs `call` (returning T) on the worker's thread.
    template <typename T, typename Call>
    QFuture<T> run(Call call) {
        const SharedPromise<T> promise;
        pool_.start([promise, call = std::move(call)]() mutable { promise.settle(call()); });
        return promise.future();
    }

private:
    QThreadPool pool_;
};

}  // namespace orvella
