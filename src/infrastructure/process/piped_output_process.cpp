#include "infrastructure/process/piped_output_process.h"

#include <utility>

#include <QPointer>
#include <QTimer>

#include "infrastructure/process/process_launcher.h"

#ifdef _WIN32
#include <QAtomicInteger>
#include <QWinEventNotifier>

// Keeps min and max usable as names next to Qt and the standard library.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <string>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#endif

namespace orvella {
namespace {

// Stops watching at once; the notifier itself goes later, since this may run
// inside its own signal.
template <typename Notifier>
void release(Notifier*& notifier) {
    if (notifier != nullptr) {
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }
}

}  // namespace

#ifdef _WIN32

// The read end of an overlapped named pipe and the one read in flight.
struct PipedOutputProcess::Pipe {
    HANDLE read = INVALID_HANDLE_VALUE;
    HANDLE write = INVALID_HANDLE_VALUE;  // ours only until the child has it
    OVERLAPPED overlapped{};
    QWinEventNotifier* notifier = nullptr;
    QByteArray buffer;
    bool readPending = false;
    QByteArray held;  // a read that completed while reading was paused

    bool open() {
        static QAtomicInteger<quint32> serial;
        const std::wstring name = QStringLiteral("\\\\.\\pipe\\orvella-output-%1-%2-%3")
                                      .arg(GetCurrentProcessId())
                                      .arg(serial.fetchAndAddRelaxed(1))
                                      .arg(GetTickCount64())
                                      .toStdWString();
        read = CreateNamedPipeW(
            name.c_str(),
            PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
            static_cast<DWORD>(kChunkSize), 0, nullptr);
        if (read == INVALID_HANDLE_VALUE) {
            return false;
        }
        // Not inheritable yet: only the child started with it may get a copy.
        write = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        buffer.resize(kChunkSize);
        return write != INVALID_HANDLE_VALUE && overlapped.hEvent != nullptr;
    }

    void closeWrite() {
        if (write != INVALID_HANDLE_VALUE) {
            CloseHandle(write);
            write = INVALID_HANDLE_VALUE;
        }
    }

    void close() {
        closeWrite();
        release(notifier);
        if (read != INVALID_HANDLE_VALUE) {
            if (readPending) {
                // The buffer must outlive the read the system still owns.
                CancelIoEx(read, &overlapped);
                DWORD ignored = 0;
                GetOverlappedResult(read, &overlapped, &ignored, TRUE);
                readPending = false;
            }
            CloseHandle(read);
            read = INVALID_HANDLE_VALUE;
        }
        if (overlapped.hEvent != nullptr) {
            CloseHandle(overlapped.hEvent);
            overlapped.hEvent = nullptr;
        }
    }

    ~Pipe() { close(); }
};

void PipedOutputProcess::launch(const QString& program, const QStringList& arguments) {
    if (!pipe_->open()) {
        pipe_->close();
        processEnded_ = true;
        QTimer::singleShot(0, this, &PipedOutputProcess::endOutput);
        return;
    }
    const HANDLE write = pipe_->write;
    ChildSetup setup;
    setup.beforeStart = [this](QProcess& process) { watch(process); };
    setup.createProcess = [write](QProcess::CreateProcessArguments* args) {
        SetHandleInformation(write, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        args->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
        args->startupInfo->hStdOutput = write;
        args->inheritHandles = true;
    };
    process_ = launcher_.start(program, arguments, this, setup);
    pipe_->closeWrite();

    pipe_->notifier = new QWinEventNotifier(pipe_->overlapped.hEvent, this);
    connect(pipe_->notifier, &QWinEventNotifier::activated, this, [this] {
        DWORD read = 0;
        const bool ok = GetOverlappedResult(pipe_->read, &pipe_->overlapped, &read, FALSE);
        if (!ok && GetLastError() == ERROR_IO_INCOMPLETE) {
            return;
        }
        pipe_->readPending = false;
        if (!ok || read == 0) {
            endOutput();  // ERROR_BROKEN_PIPE: the child closed its output
            return;
        }
        const QByteArray chunk(pipe_->buffer.constData(), static_cast<qsizetype>(read));
        if (paused_) {
            pipe_->held = chunk;
            return;
        }
        QPointer<PipedOutputProcess> self(this);
        deliver(chunk);
        if (self) {
            readAvailable();
        }
    });
    readAvailable();
}

// Issues the next read unless one is in flight, reading is paused or the
// output has ended; its completion arrives through the notifier.
void PipedOutputProcess::readAvailable() {
    if (paused_ || outputEnded_ || done_ || pipe_->readPending ||
        pipe_->read == INVALID_HANDLE_VALUE) {
        return;
    }
    if (!pipe_->held.isEmpty()) {
        QPointer<PipedOutputProcess> self(this);
        deliver(std::exchange(pipe_->held, QByteArray()));
        if (!self || paused_ || done_) {
            return;
        }
    }
    ResetEvent(pipe_->overlapped.hEvent);
    if (ReadFile(pipe_->read, pipe_->buffer.data(), static_cast<DWORD>(kChunkSize), nullptr,
                 &pipe_->overlapped) ||
        GetLastError() == ERROR_IO_PENDING) {
        pipe_->readPending = true;
        return;
    }
    endOutput();
}

void PipedOutputProcess::pauseReading() {
    paused_ = true;
}

void PipedOutputProcess::resumeReading() {
    if (paused_) {
        paused_ = false;
        QTimer::singleShot(0, this, &PipedOutputProcess::readAvailable);
    }
}

#else  // Unix

struct PipedOutputProcess::Pipe {
    int read = -1;
    int write = -1;  // ours only until the child has it
    QSocketNotifier* notifier = nullptr;

    bool open() {
        int ends[2];
        // Close-on-exec on both ends, so no other child inherits them; the
        // child's own copy is made by dup2, which clears the flag.
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return false;
        }
        read = ends[0];
        write = ends[1];
        // The child writes blocking: a full pipe must hold it, not fail it.
        ::fcntl(write, F_SETFL, ::fcntl(write, F_GETFL) & ~O_NONBLOCK);
        return true;
    }

    void closeWrite() {
        if (write >= 0) {
            ::close(write);
            write = -1;
        }
    }

    void close() {
        closeWrite();
        release(notifier);  // before the descriptor closes
        if (read >= 0) {
            ::close(read);
            read = -1;
        }
    }

    ~Pipe() { close(); }
};

void PipedOutputProcess::launch(const QString& program, const QStringList& arguments) {
    if (!pipe_->open()) {
        processEnded_ = true;
        QTimer::singleShot(0, this, &PipedOutputProcess::endOutput);
        return;
    }
    const int write = pipe_->write;
    ChildSetup setup;
    setup.beforeStart = [this](QProcess& process) { watch(process); };
    setup.inChild = [write] {
        // After QProcess set up the standard descriptors.
        if (write == STDOUT_FILENO) {
            ::fcntl(write, F_SETFD, 0);
        } else {
            ::dup2(write, STDOUT_FILENO);
        }
    };
    process_ = launcher_.start(program, arguments, this, setup);
    // The child holds the only write end now: its exit ends the output.
    pipe_->closeWrite();

    pipe_->notifier = new QSocketNotifier(pipe_->read, QSocketNotifier::Read, this);
    connect(pipe_->notifier, &QSocketNotifier::activated, this, &PipedOutputProcess::readAvailable);
}

void PipedOutputProcess::readAvailable() {
    QPointer<PipedOutputProcess> self(this);
    while (self && !paused_ && !outputEnded_ && pipe_->read >= 0) {
        QByteArray chunk(kChunkSize, Qt::Uninitialized);
        const ssize_t n = ::read(pipe_->read, chunk.data(), static_cast<size_t>(kChunkSize));
        if (n > 0) {
            chunk.truncate(static_cast<qsizetype>(n));
            deliver(chunk);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            endOutput();  // end of file, or a read error that ends the stream all the same
            return;
        }
    }
}

void PipedOutputProcess::pauseReading() {
    paused_ = true;
    if (pipe_->notifier != nullptr) {
        pipe_->notifier->setEnabled(false);
    }
}

void PipedOutputProcess::resumeReading() {
    paused_ = false;
    if (pipe_->notifier != nullptr && !outputEnded_) {
        // Level-triggered: fires again at once when data is already waiting.
        pipe_->notifier->setEnabled(true);
    }
}

#endif

PipedOutputProcess::PipedOutputProcess(ProcessLauncher& launcher, ErrorOutput errors)
    : launcher_(launcher), pipe_(std::make_unique<Pipe>()), errorOutput_(errors) {}

void PipedOutputProcess::watch(QProcess& process) {
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());  // replaced by our pipe
    if (errorOutput_ == ErrorOutput::discard) {
        process.setStandardErrorFile(QProcess::nullDevice());
    } else {
        process.setReadChannel(QProcess::StandardError);
        connect(&process, &QProcess::readyReadStandardError, this, [this, &process] {
            const QByteArray chunk = process.readAllStandardError();
            errors_.append({chunk.constData(), static_cast<std::size_t>(chunk.size())});
        });
    }
    connect(&process, &QProcess::finished, this,
            [this, &process](int exitCode, QProcess::ExitStatus status) {
                if (errorOutput_ == ErrorOutput::keepLastLines) {
                    const QByteArray rest = process.readAllStandardError();
                    errors_.append({rest.constData(), static_cast<std::size_t>(rest.size())});
                }
                exitedCleanly_ = status == QProcess::NormalExit && exitCode == 0;
                processEnded_ = true;
                finishIfDone();
            });
    connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            processEnded_ = true;
            finishIfDone();
        }
    });
}

std::unique_ptr<PipedOutputProcess> PipedOutputProcess::start(ProcessLauncher& launcher,
                                                              const QString& program,
                                                              const QStringList& arguments,
                                                              ErrorOutput errors) {
    std::unique_ptr<PipedOutputProcess> stream(new PipedOutputProcess(launcher, errors));
    stream->launch(program, arguments);
    return stream;
}

PipedOutputProcess::~PipedOutputProcess() {
    kill();
}

void PipedOutputProcess::kill() {
    if (done_) {
        return;
    }
    done_ = true;
    pipe_->close();
    if (process_ != nullptr) {
        // Ended and reaped by the launcher, so neither a wait here nor a zombie.
        launcher_.stop(std::exchange(process_, nullptr));
    }
}

qint64 PipedOutputProcess::processId() const {
    return process_ != nullptr ? process_->processId() : 0;
}

void PipedOutputProcess::deliver(const QByteArray& chunk) {
    emit outputReceived(chunk);
}

void PipedOutputProcess::endOutput() {
    if (outputEnded_ || done_) {
        return;
    }
    outputEnded_ = true;
    pipe_->close();
    QPointer<PipedOutputProcess> self(this);
    emit outputEnded();
    if (self) {
        finishIfDone();
    }
}

void PipedOutputProcess::finishIfDone() {
    if (done_ || !outputEnded_ || !processEnded_) {
        return;
    }
    done_ = true;
    emit finished();
}

}  // namespace orvella
