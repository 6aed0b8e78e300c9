#pragma once

#include <utility>

#include <QFuture>
#include <QPromise>

namespace orvella {

// A future that already holds `value`. (QtFuture::makeReadyFuture is
// deprecated in later Qt 6 releases, under a name 6.4 does not have.)
template <typename T>
QFuture<T> readyFuture(T value) {
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return future;
}

// A future that has already ended.
inline QFuture<void> readyFuture() {
    QPromise<void> promise;
    QFuture<void> future = promise.future();
    promise.start();
    promise.finish();
    return future;
}

}  // namespace orvella
