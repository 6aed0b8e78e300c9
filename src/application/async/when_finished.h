#pragma once

// Awaiting asynchronous results on the event loop.
//
// Long-running lookups (probing media, checking the FFmpeg tools) hand out a
// QFuture<T>: copies share one result, so several callers can wait for the
// same run, and a finished future keeps its result for whoever asks later.
// Failures travel inside T (a Result<...>), never as exceptions.
//
// Callers wait with whenFinished rather than QFuture::then(context, ...): with
// Qt 6.4, a `then` whose context object is destroyed before the future ends
// trips an assertion, while a screen that closes during a probe is normal.

#include <type_traits>
#include <utility>

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

namespace orvella {

// Calls `callback(result)` on `context`'s thread once `future` has a result,
// always from the event loop (never from inside this call, even when the
// future is already finished). Nothing is called when `context` is destroyed
// first, or when the future is cancelled because its producer went away.
template <typename T, typename Callback>
void whenFinished(const QFuture<T>& future, QObject* context, Callback&& callback) {
    static_assert(std::is_invocable_v<Callback&, const T&>);
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, callback = std::forward<Callback>(callback)]() mutable {
                         const QFuture<T> done = watcher->future();
                         watcher->deleteLater();
                         if (!done.isCanceled() && done.resultCount() > 0) {
                             callback(done.result());
                         }
                     });
    watcher->setFuture(future);
}

}  // namespace orvella
