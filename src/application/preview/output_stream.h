#pragma once

// A running program whose standard output the studio reads in chunks, with
// reading that can be paused.
//
// While reading is paused nothing is taken from the pipe, so once the pipe is
// full the program blocks on its next write: this is how a frame stream holds
// ffmpeg back instead of buffering everything it decodes. Destroying the
// stream kills the program at once; no signal follows.

#include <QByteArray>
#include <QObject>

namespace orvella {

class OutputStream : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // No outputReceived until resumeReading(); calls may come from inside an
    // outputReceived handler and take effect before the next chunk.
    virtual void pauseReading() = 0;
    virtual void resumeReading() = 0;
    virtual bool isReadingPaused() const = 0;

    // Ends the program now; no signal follows.
    virtual void kill() = 0;

signals:
    void outputReceived(const QByteArray& chunk);
    // The program closed its output (or never started).
    void outputEnded();
    // The program has ended and all of its output has been delivered, or it
    // could not be started. Comes after outputEnded.
    void finished();
};

}  // namespace orvella
