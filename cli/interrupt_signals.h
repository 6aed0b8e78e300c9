#pragma once

// Ctrl+C and termination requests, delivered on the event loop.
//
// Unix: SIGINT, SIGTERM and SIGHUP are caught by a handler that only writes the
// signal's number into a pipe (all a signal handler may safely do); a
// QSocketNotifier on the pipe's other end emits interrupted() from the event
// loop, where the work of stopping happens. Windows: the console control
// handler (Ctrl+C, Ctrl+Break, closing the console, logging off) posts the
// same to the event loop, and on a close holds the process until the command
// has cleaned up (Windows allows a few seconds). One instance at a time; the previous handling
// comes back when it goes.

#include <QObject>

namespace orvella::cli {

class InterruptSignals : public QObject {
    Q_OBJECT

public:
    explicit InterruptSignals(QObject* parent = nullptr);
    ~InterruptSignals() override;

    bool wasInterrupted() const { return interrupted_; }

signals:
    void interrupted();

private:
    Q_INVOKABLE void deliver();

    struct Platform;
    Platform* platform_;
    bool interrupted_ = false;
};

}  // namespace orvella::cli
