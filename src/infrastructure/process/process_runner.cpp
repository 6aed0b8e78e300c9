/*
 * Runs a program through the launcher and turns whichever comes first, exit, failed start or
 * timeout, into one ProcessOutcome delivered by a future. The signal handlers share ownership of
 * the run's state, while the timer only observes it. Cutting the signal connections therefore
 * destroys the promise, which cancels a future that is still pending.
 */
#include "infrastructure/process/process_runner.h"

#include <memory>

#include <QPromise>
#include <QTimer>

#include "infrastructure/process/process_launcher.h"

namespace orvella {
namespace {

// Shared by the handlers of one run; whichever ends the run first wins.
class RunState {
public:
    RunState() { promise_.start(); }

    QFuture<ProcessOutcome> future() { return promise_.future(); }

    // A timed-out run arrives here twice: first from the timer, then from the finished signal that
    // its kill() causes. The second outcome is dropped, so the run stays timedOut rather than
    // crashed.
    void settle(ProcessOutcome outcome) {
        if (settled_) {
            return;
        }
        settled_ = true;
        promise_.addResult(std::move(outcome));
        promise_.finish();
    }

private:
    QPromise<ProcessOutcome> promise_;
    bool settled_ = false;
};

ProcessOutcome startFailure(const QProcess& process) {
    ProcessOutcome outcome;
    outcome.ending = ProcessOutcome::Ending::failedToStart;
    outcome.errorText = process.errorString();
    return outcome;
}

}  // namespace

ProcessRunner::ProcessRunner(ProcessLauncher& launcher) : launcher_(launcher) {}

ProcessRunner::~ProcessRunner() {
    // findChildren() returns a list of its own, so stop() can reparent each process without
    // disturbing the loop.
    for (auto* process : processes_.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        // Nobody is told: the handlers, which alone hold a run's state, go
        // with the connections, so the pending futures end cancelled.
        launcher_.stop(process);
    }
}

QFuture<ProcessOutcome> ProcessRunner::run(const QString& program, const QStringList& arguments,
                                           std::chrono::milliseconds timeLimit) {
    auto state = std::make_shared<RunState>();
    QProcess* process = launcher_.start(program, arguments, &processes_);

    // A program that is not there can fail inside start(), before anyone listens.
    if (process->state() == QProcess::NotRunning) {
        // No handler is connected yet, so the failure is settled by hand and the caller gets a
        // future that is already finished.
        state->settle(startFailure(*process));
        process->deleteLater();
        return state->future();
    }
    process->closeWriteChannel();

    QObject::connect(process, &QProcess::errorOccurred, process,
                     [state, process](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             state->settle(startFailure(*process));
                             process->deleteLater();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [state, process](int exitCode, QProcess::ExitStatus status) {
                         ProcessOutcome outcome;
                         outcome.ending = status == QProcess::NormalExit
                                              ? ProcessOutcome::Ending::exited
                                              : ProcessOutcome::Ending::crashed;
                         outcome.exitCode = exitCode;
                         // QProcess has buffered both channels during the run and keeps them
                         // readable after the exit, so one read at the end gets everything.
                         outcome.standardOutput = process->readAllStandardOutput();
                         outcome.standardError = process->readAllStandardError();
                         state->settle(std::move(outcome));
                         process->deleteLater();
                     });

    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    // A strong reference here would keep the promise alive after stop() has cut the process's
    // signals, because the timer's own connection survives that; the future would stay pending
    // until the process was deleted.
    QObject::connect(timer, &QTimer::timeout, process, [weak = std::weak_ptr(state), process] {
        const auto run = weak.lock();
        if (!run) {
            return;  // stopped: the launcher ends the process
        }
        ProcessOutcome outcome;
        outcome.ending = ProcessOutcome::Ending::timedOut;
        // Holds what was printed up to the limit; exitCode keeps its default of -1.
        outcome.standardOutput = process->readAllStandardOutput();
        outcome.standardError = process->readAllStandardError();
        run->settle(std::move(outcome));
        process->kill();  // finished follows and deletes the process
    });
    timer->start(timeLimit);
    return state->future();
}

}  // namespace orvella
