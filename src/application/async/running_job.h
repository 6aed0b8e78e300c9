#pragma once

// The one shape of every piece of work that runs for a while and reports on
// it: a render, a batch of renders, a publish, one upload.
//
// - A job starts by itself on a later turn of the event loop, never inside
//   the call that made it, so whoever receives it connects first.
// - It reports on the `progressed` signal of its kind (a subclass names the
//   event type `Event`) and ends exactly once: `finished()` is emitted one
//   time, after the last event and after the job has cleaned up. A job that
//   was not cancelled ends with its final event (completed, failed, ...) just
//   before `finished()`.
// - cancel() is its listener's: from that call on no event is emitted; the
//   work stops at once (a process still to start never starts, a running one
//   is stopped, requests are aborted) and `finished()` follows from the event
//   loop once the job has cleaned up. Cancelling again, or after the end,
//   does nothing.
// - Destroying a job cancels it at once, without `finished()`. Its owner (a
//   unique_ptr or the QObject parent) may destroy it at any time except from
//   inside one of the job's own signals; cancel() or deleteLater() it there.
//
// What must go on after a cancel (credentials a sign-in has just obtained are
// still stored) is handed to something that is not the job.

#include <utility>

#include <QFuture>
#include <QObject>

#include "application/async/when_finished.h"

namespace orvella {

class RunningJob : public QObject {
    Q_OBJECT

public:
    ~RunningJob() override = default;

    void cancel();

    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

signals:
    void finished();

protected:
    // Schedules begin() for the next turn of the event loop.
    explicit RunningJob(QObject* parent = nullptr);

    // The work; called once from the event loop unless the job was cancelled
    // before.
    virtual void begin() = 0;
    // What cancel() does once the job counts as cancelled: stop the work and
    // end with finish() or finishLater(). By default the job just ends.
    virtual void stopWork() { finishLater(); }

    // Neither cancelled nor finished: events may still go out.
    bool isLive() const { return !cancelled_ && !finished_; }
    // Emits finished() the first time it is called.
    void finish();
    // finish() from the event loop, after the current call returns.
    void finishLater();

    // Calls `next(result)` when `future` has it, unless the job was cancelled
    // or has finished meanwhile (or was destroyed).
    template <typename T, typename Next>
    void await(const QFuture<T>& future, Next next) {
        whenFinished(future, this, [this, next = std::move(next)](const T& result) mutable {
            if (isLive()) {
                next(result);
            }
        });
    }

private:
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace orvella
