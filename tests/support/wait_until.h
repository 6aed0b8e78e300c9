#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>

namespace orvella::test {

// Runs the event loop until `done()` holds; false when it still does not
// after `limitMs`. Polls; the limit only bounds a failing test.
template <typename Predicate>
bool waitUntil(Predicate done, int limitMs = 10000) {
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets queued answers (whenFinished) and posted events run, and deletes what
// was handed to deleteLater (which a test's own loop level never reaches).
inline void drainEvents() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// True once `object` has been deleted; deferred deletes run on the way (the
// test's own loop level never reaches them).
template <typename T>
bool waitUntilDeleted(const QPointer<T>& object, int limitMs = 10000) {
    return waitUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return object.isNull();
        },
        limitMs);
}

}  // namespace orvella::test
