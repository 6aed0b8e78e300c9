/*
 * Creates the QProcess, installs the platform's child setup, lets the caller hook in, and only
 * then starts the program. The launcher's own setup runs first and the caller's extra after it,
 * both inside the single modifier that QProcess holds. A tied child gets its own process group,
 * plus a death signal on Linux or membership of the job on Windows. Stopping is left entirely to
 * the reaper.
 */
#include "infrastructure/process/process_launcher.h"

#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#endif

namespace orvella {

QProcess* QtProcessLauncher::launch(const QString& program, const QStringList& arguments,
                                    QObject* parent, const ChildSetup& setup) {
    auto* process = new QProcess(parent);
    process->setProgram(program);
    process->setArguments(arguments);
    const bool tied = lifetime_ == Lifetime::tied;
#ifdef Q_OS_WIN
    if (tied || setup.createProcess) {
        process->setCreateProcessArgumentsModifier(
            [tied, extra = setup.createProcess](QProcess::CreateProcessArguments* create) {
                if (tied) {
                    // Without a console of its own the child gets neither
                    // Ctrl+C nor Ctrl+Break nor the console's close; its
                    // streams are pipes anyway.
                    create->flags |= CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW;
                }
                if (extra) {
                    extra(create);
                }
            });
    }
#else
    if (tied || setup.inChild) {
        // Taken before the fork: in the child, getpid() would give the child's own id, and the
        // getppid() check needs the parent's.
        const pid_t parentId = ::getpid();
        process->setChildProcessModifier([tied, parentId, extra = setup.inChild] {
            if (tied) {
                ::setpgid(0, 0);
#ifdef Q_OS_LINUX
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (::getppid() != parentId) {
                    ::_exit(127);  // the parent died before the line above took effect
                }
#endif
            }
            if (extra) {
                extra();
            }
        });
    }
#endif
    // The modifier is already installed here, so a callback that sets one itself would replace the
    // launcher's.
    if (setup.beforeStart) {
        setup.beforeStart(*process);
    }
    process->start(QIODevice::ReadWrite);
#ifdef Q_OS_WIN
    // After a failed start there is no process id to add.
    if (tied && process->state() != QProcess::NotRunning) {
        job_.add(static_cast<unsigned long>(process->processId()));
    }
#endif
    return process;
}

void QtProcessLauncher::stop(QProcess* process, std::function<void()> afterEnd) {
    reaper_.adopt(process, std::move(afterEnd));
}

}  // namespace orvella
