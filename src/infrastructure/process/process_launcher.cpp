#include "infrastructure/process/process_launcher.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace orvella {

QProcess* QtProcessLauncher::start(const QString& program, const QStringList& arguments,
                                   QObject* parent) {
    auto* process = new QProcess(parent);
    process->setProgram(program);
    process->setArguments(arguments);
    if (group_ == ProcessGroup::own) {
#ifdef Q_OS_WIN
        process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* create) {
            create->flags |= CREATE_NEW_PROCESS_GROUP;
        });
#else
        process->setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    }
    process->start(QIODevice::ReadWrite);
    return process;
}

bool QtProcessLauncher::startDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace orvella
