#pragma once

// The one place where the studio starts and stops programs.
//
// Everything that runs ffmpeg, ffprobe, ffplay, a notification command or a
// file manager starts it through a ProcessLauncher handed in from outside, so
// tests can see the exact program and argument list, or substitute programs.
// Programs always get an argument list; no shell ever parses a command line.
//
// Nothing waits for a program on the event loop: stop() hands a child back to
// the launcher, which ends it in the background (ProcessReaper). The launcher
// must therefore outlive everything started through it.

#include <functional>

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "infrastructure/process/process_reaper.h"

#ifdef Q_OS_WIN
#include "infrastructure/process/windows_child_job.h"
#endif

namespace orvella {

// What one caller adds to the start of a child, beyond program and arguments.
struct ChildSetup {
    // Called on the new QProcess before it starts: redirections, and the
    // connections that must hear a failure to start.
    std::function<void(QProcess&)> beforeStart;
#ifdef Q_OS_WIN
    // Changes CreateProcess's arguments, after the launcher's own changes.
    std::function<void(QProcess::CreateProcessArguments*)> createProcess;
#else
    // Runs in the child between fork and exec, after the launcher's own
    // setup: async-signal-safe calls only.
    std::function<void()> inChild;
#endif
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts `program` and returns its QProcess, owned by `parent`. The caller
    // connects to its signals; a program that cannot start reports through
    // QProcess::errorOccurred (FailedToStart) like any QProcess, possibly
    // before start returns (connect in `setup.beforeStart` to hear that).
    QProcess* start(const QString& program, const QStringList& arguments, QObject* parent,
                    const ChildSetup& setup = {}) {
        return launch(program, arguments, parent, setup);
    }

    // Takes `process` (started here) back without waiting and without a word:
    // every connection to it goes, it is asked to end and killed a moment
    // later if it has not, and it is deleted once it has ended, when
    // `afterEnd` runs. The caller must not touch `process` again; its owner
    // may be destroyed at once.
    virtual void stop(QProcess* process, std::function<void()> afterEnd = {}) = 0;

protected:
    virtual QProcess* launch(const QString& program, const QStringList& arguments, QObject* parent,
                             const ChildSetup& setup) = 0;
};

// Starts real processes.
class QtProcessLauncher final : public ProcessLauncher {
public:
    enum class Lifetime {
        // The child belongs to this process and dies with it, even when this
        // process is killed: on Linux PR_SET_PDEATHSIG, on Windows a
        // kill-on-close job object. It is also in a process group of its own
        // (Windows: a new group without a console), so an interrupt typed at
        // the terminal reaches only this process, which then stops the child
        // itself. Linux signals the child when the thread that started it
        // ends: start children from the event loop's thread.
        tied,
        // The child may outlive this process and shares its terminal: a file
        // manager window the user keeps open.
        independent,
    };

    explicit QtProcessLauncher(Lifetime lifetime = Lifetime::tied) : lifetime_(lifetime) {}

    void stop(QProcess* process, std::function<void()> afterEnd = {}) override;

protected:
    QProcess* launch(const QString& program, const QStringList& arguments, QObject* parent,
                     const ChildSetup& setup) override;

private:
    Lifetime lifetime_;
#ifdef Q_OS_WIN
    WindowsChildJob job_;  // closed last: whatever is still in it ends then
#endif
    ProcessReaper reaper_;
};

}  // namespace orvella
