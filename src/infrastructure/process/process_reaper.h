#pragma once

// Children that their owners have let go of, kept until they have ended, so
// nobody ever waits for a child on the event loop.
//
// adopt() returns at once. It cuts every connection to the child, takes it
// over as its parent and asks it to end: SIGTERM on Unix, then SIGKILL from
// a timer if it still runs `grace` later; on Windows, where a console
// program has no gentle stop, it is killed at once. When the child has ended
// (or never started), `afterEnd` runs and the QProcess is deleted from the
// event loop.
//
// Destroying the reaper kills whatever still runs and waits for all of it
// together, at most kShutdownWait: killed children end within milliseconds,
// so this is only a bound for one stuck in the kernel. Such a child is left
// to the system and its QProcess deliberately not destroyed, since QProcess's
// destructor would wait up to 30 seconds for it.

#include <chrono>
#include <functional>
#include <unordered_map>

#include <QObject>
#include <QProcess>

namespace orvella {

class ProcessReaper {
public:
    static constexpr std::chrono::milliseconds kGrace{500};
    static constexpr std::chrono::milliseconds kShutdownWait{500};

    explicit ProcessReaper(std::chrono::milliseconds grace = kGrace);
    ~ProcessReaper();
    ProcessReaper(const ProcessReaper&) = delete;
    ProcessReaper& operator=(const ProcessReaper&) = delete;

    // Takes `process` over; the caller must not touch it again. Safe to call
    // from inside one of the process's own signals.
    void adopt(QProcess* process, std::function<void()> afterEnd = {});

    // Children adopted that have not ended yet.
    std::size_t pending() const { return afterEnd_.size(); }

private:
    void ended(QProcess* process);

    std::chrono::milliseconds grace_;
    QObject adopted_;  // parent of every adopted QProcess until it is deleted
    std::unordered_map<QProcess*, std::function<void()>> afterEnd_;
};

}  // namespace orvella
