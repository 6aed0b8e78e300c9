#include "infrastructure/process/process_launcher.h"

namespace orvella {

QProcess* QtProcessLauncher::start(const QString& program, const QStringList& arguments,
                                   QObject* parent) {
    auto* process = new QProcess(parent);
    process->setProgram(program);
    process->setArguments(arguments);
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
