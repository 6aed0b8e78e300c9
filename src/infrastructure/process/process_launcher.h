#pragma once

// The one place where the studio starts programs.
//
// Everything that runs ffmpeg, ffprobe, ffplay, a notification command or a
// file manager starts it through a ProcessLauncher handed in from outside, so
// tests can see the exact program and argument list, or substitute programs.
// Programs always get an argument list; no shell ever parses a command line.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvella {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts `program` and returns its QProcess, owned by `parent`. The caller
    // connects to its signals; a program that cannot start reports through
    // QProcess::errorOccurred (FailedToStart) like any QProcess.
    virtual QProcess* start(const QString& program, const QStringList& arguments,
                            QObject* parent) = 0;
};

// Stops `process` at once and without a word: disconnects `listener` from it
// (every receiver when null), kills it if it runs and reaps it (a killed
// child goes at once; waits at most two seconds).
void stopProcessNow(QProcess& process, const QObject* listener = nullptr);

// Starts real processes.
class QtProcessLauncher final : public ProcessLauncher {
public:
    enum class ProcessGroup {
        shared,  // the child gets the terminal's Ctrl+C like its parent
        // The child is in a process group of its own (Windows: a new group
        // without a console), so an interrupt typed at the terminal reaches
        // only the parent, which then stops the child itself; on Linux the
        // child is also killed when the parent dies.
        own,
    };

    explicit QtProcessLauncher(ProcessGroup group = ProcessGroup::shared) : group_(group) {}

    QProcess* start(const QString& program, const QStringList& arguments, QObject* parent) override;

private:
    ProcessGroup group_;
};

}  // namespace orvella
