#include "cli/interrupt_signals.h"

#include <atomic>

#include <QMetaObject>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#endif

namespace orvella::cli {

#ifdef _WIN32

namespace {

std::atomic<InterruptSignals*> gReceiver{nullptr};
// Set once the receiver is gone, that is once the command has cleaned up.
HANDLE gDone = nullptr;
// Windows ends the process about five seconds after a console closes.
constexpr DWORD kCloseGraceMs = 4500;

BOOL WINAPI consoleControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // Runs on a thread of its own: only post to the loop.
            if (InterruptSignals* receiver = gReceiver.load()) {
                QMetaObject::invokeMethod(receiver, "deliver", Qt::QueuedConnection);
            }
            // The process ends as soon as this returns for these: give the
            // loop time to stop ffmpeg and delete the partial file first.
            if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && gDone != nullptr) {
                WaitForSingleObject(gDone, kCloseGraceMs);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

struct InterruptSignals::Platform {};

InterruptSignals::InterruptSignals(QObject* parent) : QObject(parent), platform_(nullptr) {
    gDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gReceiver = this;
    SetConsoleCtrlHandler(consoleControl, TRUE);
}

InterruptSignals::~InterruptSignals() {
    gReceiver = nullptr;
    if (gDone != nullptr) {
        SetEvent(gDone);  // a waiting close handler may let the process go now
    }
    SetConsoleCtrlHandler(consoleControl, FALSE);
}

#else

namespace {

int gWriteEnd = -1;

void onSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const auto written = ::write(gWriteEnd, &byte, 1);
    errno = saved;
}

}  // namespace

struct InterruptSignals::Platform {
    int pipe[2] = {-1, -1};
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
    struct sigaction previousHangUp {};
    QSocketNotifier* notifier = nullptr;
};

InterruptSignals::InterruptSignals(QObject* parent) : QObject(parent), platform_(new Platform) {
    if (::pipe2(platform_->pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // no pipe, no handler: the default action (ending the program) stays
    }
    gWriteEnd = platform_->pipe[1];
    platform_->notifier = new QSocketNotifier(platform_->pipe[0], QSocketNotifier::Read, this);
    connect(platform_->notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(platform_->pipe[0], bytes, sizeof bytes) > 0) {
        }
        deliver();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &platform_->previousInterrupt);
    sigaction(SIGTERM, &action, &platform_->previousTerminate);
    // A closed terminal stops the render as cleanly as Ctrl+C.
    sigaction(SIGHUP, &action, &platform_->previousHangUp);
}

InterruptSignals::~InterruptSignals() {
    if (platform_->pipe[0] >= 0) {
        delete platform_->notifier;
        sigaction(SIGINT, &platform_->previousInterrupt, nullptr);
        sigaction(SIGTERM, &platform_->previousTerminate, nullptr);
        sigaction(SIGHUP, &platform_->previousHangUp, nullptr);
        gWriteEnd = -1;
        ::close(platform_->pipe[0]);
        ::close(platform_->pipe[1]);
    }
    delete platform_;
}

#endif

void InterruptSignals::deliver() {
    if (interrupted_) {
        return;  // stopping is under way already
    }
    interrupted_ = true;
    emit interrupted();
}

}  // namespace orvella::cli
