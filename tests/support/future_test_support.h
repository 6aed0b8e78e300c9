#pragma once

#include <chrono>

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>

namespace orvella::test {

// Runs the event loop until `future` finishes or `limit` passes; true when it
// finished. Processes and timers behind the future make progress meanwhile.
template <typename T>
bool awaitFuture(const QFuture<T>& future,
                 std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    if (future.isFinished()) {
        return true;
    }
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    loop.exec();
    return future.isFinished();
}

}  // namespace orvella::test
