#pragma once

#include <QString>
#include <QStringList>

#include "infrastructure/process/process_launcher.h"

namespace orvella::test {

// Starts `substitute` in place of the real program, and records what was asked.
class RecordingLauncher final : public ProcessLauncher {
public:
    explicit RecordingLauncher(QString substitute) : substitute_(std::move(substitute)) {}

    QString program;
    QStringList arguments;
    int starts = 0;

    QProcess* start(const QString& p, const QStringList& a, QObject* parent) override {
        program = p;
        arguments = a;
        ++starts;
        return real_.start(substitute_, {}, parent);
    }

private:
    QString substitute_;
    QtProcessLauncher real_;
};

}  // namespace orvella::test
