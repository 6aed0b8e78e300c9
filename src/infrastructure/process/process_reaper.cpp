/*
 * Keeps each adopted process in a map, with its callback, until it ends. Adoption cuts the old
 * owner's connections, reparents the process and asks it to end; its signals, or a queued call if
 * it is not running, then lead to ended(), which removes the entry, schedules the deletion and
 * runs the callback. The destructor does the same work synchronously, under one shared deadline.
 */
#include "infrastructure/process/process_reaper.h"

#include <algorithm>
#include <utility>

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QTimer>

namespace orvella {

ProcessReaper::ProcessReaper(std::chrono::milliseconds grace) : grace_(grace) {}

ProcessReaper::~ProcessReaper() {
    for (const auto& [process, afterEnd] : afterEnd_) {
        // waitForFinished() emits finished; still connected, ended() would erase entries from the
        // map while the loop below walks it.
        process->disconnect(&adopted_);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
        }
    }
    // All were killed first, so they end together and the wait is for the slowest.
    const QDeadlineTimer deadline(kShutdownWait);
    // The time left is shared: if the first child takes 300 ms of the 500, the next gets 200. The
    // floor of 0 matters because a negative timeout waits without limit.
    for (auto& [process, afterEnd] : afterEnd_) {
        if (process->state() != QProcess::NotRunning) {
            process->waitForFinished(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
        }
        if (process->state() != QProcess::NotRunning) {
            process->setParent(nullptr);  // left to the system (see the header)
        }
        if (afterEnd) {
            afterEnd();
        }
    }
    afterEnd_.clear();
    // adopted_ deletes the rest as it goes.
}

void ProcessReaper::adopt(QProcess* process, std::function<void()> afterEnd) {
    if (process == nullptr || afterEnd_.contains(process)) {
        return;
    }
    process->disconnect();
    process->setParent(&adopted_);
    afterEnd_.emplace(process, std::move(afterEnd));
    if (process->state() == QProcess::NotRunning) {
        // Not from here: the caller may be inside one of the process's signals.
        QMetaObject::invokeMethod(
            &adopted_, [this, process] { ended(process); }, Qt::QueuedConnection);
        return;
    }
    QObject::connect(process, &QProcess::finished, &adopted_, [this, process] { ended(process); });
    QObject::connect(process, &QProcess::errorOccurred, &adopted_,
                     [this, process](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             ended(process);
                         }
                     });
#ifdef Q_OS_WIN
    process->kill();
#else
    process->terminate();
    // With the process as context, the pending kill is dropped if the process is deleted first.
    QTimer::singleShot(grace_, process, [process] { process->kill(); });
#endif
}

void ProcessReaper::ended(QProcess* process) {
    const auto found = afterEnd_.find(process);
    if (found == afterEnd_.end()) {
        return;
    }
    // Moved out before the erase destroys it, and called last, when the process no longer counts
    // as pending. A second call for the same process finds no entry and does nothing.
    const std::function<void()> afterEnd = std::move(found->second);
    afterEnd_.erase(found);
    process->disconnect(&adopted_);
    process->deleteLater();
    if (afterEnd) {
        afterEnd();
    }
}

}  // namespace orvella
