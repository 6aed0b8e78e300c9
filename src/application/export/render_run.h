#pragma once

// One render, from the moment it is asked for until it has ended.
//
// A run starts on its own once the event loop runs (never inside the call that
// made it, so the listener can connect first), reports `progressed` events and
// ends exactly once: `finished()` is emitted one time, after the last event and
// after the run has cleaned up. A run that was not cancelled ends with exactly
// one final event (`completed` or `failed`) just before `finished()`.
//
// cancel() is the listener's cancellation: no event is emitted after it; a
// render process still to start never starts, a running one is stopped and its
// half-written file deleted, and then `finished()` follows. Destroying a run
// cancels it at once (waiting for its process to go).

#include <memory>
#include <string>

#include <QObject>

#include "domain/rendering/render_progress.h"

namespace orvella {

class RenderRun : public QObject {
    Q_OBJECT

public:
    ~RenderRun() override = default;

    virtual void cancel() = 0;

    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

    // A run that fails with `message` without doing anything: one `failed`
    // event, then the end.
    static std::unique_ptr<RenderRun> failing(std::string message);

signals:
    void progressed(const orvella::RenderProgress& event);
    void finished();

protected:
    explicit RenderRun(QObject* parent = nullptr) : QObject(parent) {}

    // Emits `event` unless the run was cancelled or has finished.
    void report(const RenderProgress& event);
    // Marks the run cancelled; false when it already was or has finished.
    bool markCancelled();
    // Emits finished() the first time it is called.
    void finish();
    // finish() from the event loop, after the current call returns.
    void finishLater();

private:
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace orvella
