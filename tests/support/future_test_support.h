#pragma once

#include <chrono>
#include <stdexcept>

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

// The future's result once it has one; a future still running after `limit`
// fails the test (result() would otherwise block the thread it runs on).
template <typename T>
T awaitResult(const QFuture<T>& future,
              std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    if (!awaitFuture(future, limit) || future.resultCount() == 0) {
        throw std::runtime_error("the future did not produce a result in time");
    }
    return future.result();
}

}  // namespace orvella::test
