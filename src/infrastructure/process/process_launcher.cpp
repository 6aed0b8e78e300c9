#include "infrastructure/process/process_launcher.h"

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

QProcess* QtProcessLauncher::start(const QString& program, const QStringList& arguments,
                                   QObject* parent) {
    auto* process = new QProcess(parent);
    process->setProgram(program);
    process->setArguments(arguments);
    if (group_ == ProcessGroup::own) {
#ifdef Q_OS_WIN
        // Without a console of its own the child gets neither Ctrl+C nor
        // Ctrl+Break nor the console's close; its streams are pipes anyway.
        process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* create) {
            create->flags |= CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW;
        });
#else
        process->setChildProcessModifier([] {
            ::setpgid(0, 0);
#ifdef Q_OS_LINUX
            // Should the parent die without stopping it (SIGKILL), the child
            // does not write on alone.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        });
#endif
    }
    process->start(QIODevice::ReadWrite);
    return process;
}

void stopProcessNow(QProcess& process, const QObject* listener) {
    if (listener != nullptr) {
        process.disconnect(listener);
    } else {
        process.disconnect();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
    }
}

}  // namespace orvella
