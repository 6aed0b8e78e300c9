#pragma once

// A child program whose standard output comes through a pipe the studio owns,
// so reading can really stop.
//
// QProcess drains its pipes eagerly into a buffer that grows without bound;
// pausing its notifications would not stop the child. Here the pipe is our
// own: on Unix a pipe(2) whose write end becomes the child's standard output
// (QProcess::setChildProcessModifier) and whose read end is watched by a
// QSocketNotifier that pausing disables; on Windows an overlapped named pipe
// whose next ReadFile is simply not issued while paused. Either way, once the
// pipe is full the child blocks on its next write until reading resumes.
//
// Standard input is the null device, so the child never waits for a key
// press. Standard error is the null device too unless the caller keeps its
// last lines (a few lines at most: a diagnostic flood costs bounded memory
// and never fills a pipe nobody reads). The child is
// started and stopped through a ProcessLauncher like any other; kill() and
// the destructor hand it back to the launcher and never wait for it.

#include <memory>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "application/preview/output_stream.h"
#include "domain/common/line_tail.h"

namespace orvella {

class ProcessLauncher;

class PipedOutputProcess final : public OutputStream {
    Q_OBJECT

public:
    // Bytes asked for per read.
    static constexpr qint64 kChunkSize = 64 * 1024;

    enum class ErrorOutput { discard, keepLastLines };
    // Error lines kept with ErrorOutput::keepLastLines.
    static constexpr std::size_t kErrorLines = 8;

    // Starts `program` through `launcher`, which must outlive the stream. A
    // program that cannot be started reports outputEnded and finished from
    // the event loop.
    static std::unique_ptr<PipedOutputProcess> start(ProcessLauncher& launcher,
                                                     const QString& program,
                                                     const QStringList& arguments,
                                                     ErrorOutput errors = ErrorOutput::discard);
    ~PipedOutputProcess() override;

    void pauseReading() override;
    void resumeReading() override;
    bool isReadingPaused() const override { return paused_; }
    void kill() override;

    // The child's process id while it runs, else 0.
    qint64 processId() const;
    // Once finished: whether the child ran and exited by itself with status 0.
    bool exitedCleanly() const { return exitedCleanly_; }
    // The last non-empty lines of its error output (ErrorOutput::keepLastLines),
    // or `fallback`.
    std::string errorText(std::string_view fallback) const { return errors_.text(fallback); }

private:
    struct Pipe;

    PipedOutputProcess(ProcessLauncher& launcher, ErrorOutput errors);
    void launch(const QString& program, const QStringList& arguments);
    // Connects to the child before it starts, so a failure to start is heard.
    void watch(QProcess& process);
    void readAvailable();
    void deliver(const QByteArray& chunk);
    void endOutput();
    void finishIfDone();

    ProcessLauncher& launcher_;
    QProcess* process_ = nullptr;  // until kill() hands it back to the launcher
    std::unique_ptr<Pipe> pipe_;
    bool paused_ = false;
    bool outputEnded_ = false;
    bool processEnded_ = false;
    bool done_ = false;  // killed or finished: nothing more is reported
    bool exitedCleanly_ = false;
    ErrorOutput errorOutput_;
    LineTail errors_{kErrorLines, 1024};
};

}  // namespace orvella
