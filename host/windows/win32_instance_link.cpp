/*
 * Decides by a named pipe which process listens, and passes command lines to that one. claim()
 * tries in turn to create the pipe and to send to it, until one works or its patience ends. The
 * winner starts a thread in which serve() takes one client at a time: an encoded message comes in,
 * the byte kTaken goes back, then the receiver is called. Pipe transfers are overlapped and go
 * through finish() when they do not complete at once, so a timeout or stop_ can end them.
 */
#include "host/windows/win32_instance_link.h"

#ifdef _WIN32

#include <memory>
#include <sddl.h>

#include "host/instance_message.h"

namespace orvella {
namespace {

// Windows reports failure as null for events and as INVALID_HANDLE_VALUE for files and pipes, so
// both are left unclosed.
struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

std::wstring currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    const OwnedHandle owned(token);
    DWORD size = 0;
    // This call is meant to fail and only yields the size. The SID read later points into
    // `buffer`, which must therefore outlive the conversion to text.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        return {};
    }
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(user->User.Sid, &text)) {
        return {};
    }
    std::wstring sid(text);
    LocalFree(text);
    return sid;
}

// Waits for an overlapped operation on `handle`, for at most `timeoutMs`,
// giving up at once when `stop` is set. The transferred bytes, or -1.
long long finish(HANDLE handle, OVERLAPPED& overlapped, HANDLE stop, DWORD timeoutMs) {
    // Order matters: when both events are set, the wait reports the lower index, so a finished
    // operation wins over a stop. Without a stop event the count is 1, as a null handle would fail
    // the wait.
    const HANDLE events[] = {overlapped.hEvent, stop};
    const DWORD count = stop != nullptr ? 2 : 1;
    const DWORD woken = WaitForMultipleObjects(count, events, FALSE, timeoutMs);
    DWORD transferred = 0;
    if (woken != WAIT_OBJECT_0) {
        CancelIoEx(handle, &overlapped);
        // Cancelling is only a request. Until it has completed, the system may still write to the
        // OVERLAPPED and the data buffer, which live on callers' stacks, so this waits for the
        // end.
        GetOverlappedResult(handle, &overlapped, &transferred, TRUE);
        return -1;
    }
    if (!GetOverlappedResult(handle, &overlapped, &transferred, FALSE)) {
        return -1;
    }
    return transferred;
}

// Returns the bytes read, possibly fewer than `size`, or -1 on an error, timeout or stop. `io` is
// reused from call to call, so only one operation may be pending on it.
long long readSome(HANDLE handle, char* buffer, DWORD size, HANDLE io, HANDLE stop,
                   DWORD timeoutMs) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io;
    ResetEvent(io);
    DWORD read = 0;
    if (ReadFile(handle, buffer, size, &read, &overlapped)) {
        return read;
    }
    if (GetLastError() != ERROR_IO_PENDING) {
        return -1;
    }
    return finish(handle, overlapped, stop, timeoutMs);
}

bool writeAll(HANDLE handle, const char* data, DWORD size, HANDLE io, HANDLE stop,
              DWORD timeoutMs) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io;
    ResetEvent(io);
    DWORD written = 0;
    if (WriteFile(handle, data, size, &written, &overlapped)) {
        return written == size;
    }
    if (GetLastError() != ERROR_IO_PENDING) {
        return false;
    }
    // A partial write counts as failure, and so does the -1 of a timeout or stop.
    return finish(handle, overlapped, stop, timeoutMs) == static_cast<long long>(size);
}

}  // namespace

// stop_ is a manual-reset event: once set it stays set, so the wait in finish() and the later
// check in serve() both see it.
Win32InstanceLink::Win32InstanceLink(std::wstring pipeName, DWORD patienceMs)
    : name_(std::move(pipeName)),
      patienceMs_(patienceMs),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

// The thread uses stop_ and receive_, so it must have ended before the event is closed. Because of
// the join, a receiver must not destroy the link from its own call.
Win32InstanceLink::~Win32InstanceLink() {
    SetEvent(stop_);
    if (server_.joinable()) {
        server_.join();
    }
    CloseHandle(stop_);
}

std::wstring Win32InstanceLink::pipeNameFor(const std::wstring& key) {
    const std::wstring sid = currentUserSid();
    return sid.empty() ? std::wstring() : L"\\\\.\\pipe\\" + key + L"-" + sid;
}

HANDLE Win32InstanceLink::createFirstInstance() const {
    // Only this user may connect: an access list with the user's SID alone.
    const std::wstring sid = currentUserSid();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // One entry grants this SID full access; P keeps inherited entries out.
    const std::wstring sddl = L"D:P(A;;GA;;;" + sid + L")";
    if (sid.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                           sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        return INVALID_HANDLE_VALUE;
    }
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes creation fail when the name already exists, and this
    // decides who is first. With a single instance, further clients wait their turn.
    const HANDLE pipe = CreateNamedPipeW(
        name_.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 4096, 4096,
        0, &attributes);
    LocalFree(descriptor);
    return pipe;
}

StudioInstanceLink::Claim Win32InstanceLink::claim(const std::vector<std::string>& arguments,
                                                   Receiver receive) {
    const auto message = instance_message::encode(arguments);
    // A joinable thread means that this link already listens.
    if (!message || name_.empty() || server_.joinable()) {
        return Claim::unavailable;
    }
    // The deadline is checked after both attempts, so even a patience of 0 allows one round. It
    // limits new rounds, not the waits inside handOver().
    const ULONGLONG deadline = GetTickCount64() + patienceMs_;
    for (;;) {
        if (const HANDLE pipe = createFirstInstance(); pipe != INVALID_HANDLE_VALUE) {
            // Set before the thread starts, since serve() reads it without a lock.
            receive_ = std::move(receive);
            server_ = std::thread([this, pipe] { serve(pipe); });
            return Claim::first;
        }
        if (handOver(*message)) {
            return Claim::handedOver;
        }
        if (GetTickCount64() >= deadline) {
            return Claim::unavailable;
        }
        // If the other studio ends during the pause, its name is free and the next round can
        // become first.
        Sleep(100);
    }
}

bool Win32InstanceLink::handOver(const std::string& message) const {
    // Fails at once when no such pipe exists; the 500 ms apply when its instance is busy with
    // another client.
    if (!WaitNamedPipeW(name_.c_str(), 500)) {
        return false;
    }
    // Another client may take the instance after the wait; the open then fails and claim() tries
    // again. SECURITY_IDENTIFICATION lets the server see who connects but not act as that user.
    const OwnedHandle pipe(CreateFileW(
        name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (pipe.get() == INVALID_HANDLE_VALUE) {
        return false;
    }
    const OwnedHandle io(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!writeAll(pipe.get(), message.data(), static_cast<DWORD>(message.size()), io.get(), nullptr,
                  kClientTimeoutMs)) {
        return false;
    }
    char answer = 0;
    return readSome(pipe.get(), &answer, 1, io.get(), nullptr, kClientTimeoutMs) == 1 &&
           answer == instance_message::kTaken;
}

void Win32InstanceLink::serve(HANDLE pipe) {
    const OwnedHandle owned(pipe);
    const OwnedHandle io(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    for (;;) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = io.get();
        ResetEvent(io.get());
        bool connected = ConnectNamedPipe(pipe, &overlapped) != FALSE;
        if (!connected) {
            const DWORD error = GetLastError();
            // A client that connected before ConnectNamedPipe was called is reported as an error,
            // though the connection is good.
            if (error == ERROR_PIPE_CONNECTED) {
                connected = true;
            } else if (error == ERROR_IO_PENDING) {
                connected = finish(pipe, overlapped, stop_, INFINITE) >= 0;
            }
        }
        // finish() gives -1 for a stop as well as for a failed connection; this check tells them
        // apart.
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) {
            return;
        }
        if (connected) {
            serveClient(pipe, io.get());
        }
        // Frees the only instance for the next client and cuts off one that was dropped.
        DisconnectNamedPipe(pipe);
    }
}

void Win32InstanceLink::serveClient(HANDLE pipe, HANDLE io) {
    std::string received;
    instance_message::Decoded decoded;
    // One deadline covers the whole message, so slow pieces do not extend it: with a limit of 5000
    // ms, a read begun after 4000 gets at most 1000.
    const ULONGLONG deadline = GetTickCount64() + kClientTimeoutMs;
    char buffer[4096];
    while (decoded.state == instance_message::Decoded::State::incomplete) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return;
        }
        const long long read =
            readSome(pipe, buffer, sizeof(buffer), io, stop_, static_cast<DWORD>(deadline - now));
        if (read <= 0) {
            return;
        }
        received.append(buffer, static_cast<std::size_t>(read));
        // Decodes from the first byte each time, so a message may be split anywhere between reads.
        decoded = instance_message::decode(received);
    }
    if (decoded.state != instance_message::Decoded::State::complete) {
        return;
    }
    const char taken = instance_message::kTaken;
    // When the answer cannot be sent, the arguments are dropped, because the sender does not count
    // them as taken.
    if (!writeAll(pipe, &taken, 1, io, stop_, kClientTimeoutMs)) {
        return;
    }
    // Disconnecting throws away what the client has not read yet: wait until
    // it hangs up (its read ends the exchange) before serving the next one.
    readSome(pipe, buffer, 1, io, stop_, 1000);
    if (receive_) {
        // Runs on the server thread, so the next client is not served until the receiver returns.
        receive_(std::move(decoded.arguments));
    }
}

}  // namespace orvella

#endif
