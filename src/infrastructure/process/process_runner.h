#pragma once

// Runs short-lived programs (version checks, probes, help texts) to the end on
// the event loop and collects what they printed.
//
// run() returns at once; the future finishes exactly once, when the program
// exits, cannot be started, or outlives its time limit (it is then killed).
// Standard input is closed at start so no tool waits for a key press.
// Destroying the runner kills what is still running; those futures end
// cancelled and nobody hears from them again.

#include <chrono>

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

namespace orvella {

class ProcessLauncher;

struct ProcessOutcome {
    enum class Ending {
        exited,         // exitCode holds the program's code
        crashed,        // ended by a signal or an abnormal exit
        failedToStart,  // errorText says why
        timedOut,       // killed after the time limit
    };

    Ending ending = Ending::exited;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText;

    bool succeeded() const { return ending == Ending::exited && exitCode == 0; }
};

class ProcessRunner {
public:
    explicit ProcessRunner(ProcessLauncher& launcher);
    ~ProcessRunner();
    ProcessRunner(const ProcessRunner&) = delete;
    ProcessRunner& operator=(const ProcessRunner&) = delete;

    QFuture<ProcessOutcome> run(const QString& program, const QStringList& arguments,
                                std::chrono::milliseconds timeLimit);

private:
    ProcessLauncher& launcher_;
    QObject processes_;  // parent of every process still running
};

}  // namespace orvella
