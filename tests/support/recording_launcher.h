/*
 * Lets a test check which program and arguments were requested while a real QtProcessLauncher runs
 * the substitute. Each launch overwrites the recorded request and raises the count, so the fields
 * describe the latest one.
 */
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

    void stop(QProcess* process, std::function<void()> afterEnd = {}) override {
        real_.stop(process, std::move(afterEnd));
    }

protected:
    QProcess* launch(const QString& p, const QStringList& a, QObject* parent,
                     const ChildSetup& setup) override {
        program = p;
        arguments = a;
        ++starts;
        // The substitute gets an empty argument list; the requested arguments are only recorded.
        return real_.start(substitute_, {}, parent, setup);
    }

private:
    QString substitute_;
    QtProcessLauncher real_;
};

}  // namespace orvella::test
