#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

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

}  // namespace orvella::test
