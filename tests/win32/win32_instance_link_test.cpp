/*
 * Checks that one link serves a named pipe and that later starts hand their arguments to it. The
 * first link claims a pipe with a recorder as its receiver; later links claim the same name from
 * this process or from a second copy of this program. That copy gets kLaterStartRole on its
 * command line, wmain sends it to runLaterStart, and its result comes back as the exit code. Lines
 * arrive on another thread, so tests call await before they read them.
 */
#include "host/windows/win32_instance_link.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/dialog_buffer.h"
#include "host/instance_message.h"
#include "win32/instance_roles.h"

namespace orvella::test {

// Runs in the child process and turns the claim into an exit code: 0 for handed over, 1 for first,
// 2 for unavailable. The receiver is empty because this start is not meant to serve.
int runLaterStart(const wchar_t* pipe, const wchar_t* argument) {
    const std::wstring wide(argument);
    Win32InstanceLink later(pipe, 3000);
    switch (later.claim({utf16ToUtf8(std::u16string(wide.begin(), wide.end()))}, {})) {
        case StudioInstanceLink::Claim::handedOver:
            return 0;
        case StudioInstanceLink::Claim::first:
            return 1;
        case StudioInstanceLink::Claim::unavailable:
            return 2;
    }
    // Reached only when claim returns a value that none of the cases names.
    return 3;
}

namespace {

using Claim = StudioInstanceLink::Claim;

std::wstring thisProgram() {
    // Windows paths stay below 32768 units, so the name is not cut. The call returns the length
    // without the terminator, and resize trims to it; a failure returns 0 and leaves an empty
    // string.
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

DWORD runLaterStartProcess(const std::wstring& pipe, const std::wstring& argument) {
    // CreateProcessW may write into the command line, so it needs this modifiable string. The
    // quotes keep spaces inside one argument; nothing is escaped, so arguments must hold no quote
    // and not end in a backslash. The child sees program, role, pipe and argument, the argc of 4
    // that wmain checks.
    std::wstring commandLine = L"\"" + thisProgram() + L"\" " + kLaterStartRole + L" \"" + pipe +
                               L"\" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return ~0U;
    }
    // Stays ~0U if the child has not ended within 60 seconds, a value runLaterStart never returns.
    DWORD code = ~0U;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Each test its own pipe, so runs never meet.
std::wstring testPipe(const wchar_t* name) {
    return Win32InstanceLink::pipeNameFor(L"orvella-test-" +
                                          std::to_wstring(GetCurrentProcessId()) + L"-" + name);
}

struct Received {
    std::mutex mutex;
    std::vector<std::vector<std::string>> lines;

    // The lambda keeps a pointer to this object, so a Received must outlive the link that uses it.
    // The tests declare it before the link for that reason.
    StudioInstanceLink::Receiver recorder() {
        return [this](std::vector<std::string> arguments) {
            const std::lock_guard lock(mutex);
            lines.push_back(std::move(arguments));
        };
    }
    // Waits (the link answers on its own thread) for `count` lines.
    bool await(std::size_t count) {
        // Up to 500 rounds of 10 ms, about five seconds. The lock is released before each sleep,
        // otherwise the recorder could not add a line.
        for (int i = 0; i < 500; ++i) {
            {
                const std::lock_guard lock(mutex);
                if (lines.size() >= count) {
                    return true;
                }
            }
            Sleep(10);
        }
        return false;
    }
};

TEST(Win32InstanceLinkTest, ThePipeNameIsTheUsers) {
    const std::wstring name = Win32InstanceLink::pipeNameFor(L"orvella-abc");
    // rfind with position 0 matches only at the start. S-1- begins the text form of a Windows
    // security identifier, which differs between users.
    EXPECT_EQ(name.rfind(L"\\\\.\\pipe\\orvella-abc-S-1-", 0), 0u)
        << utf16ToUtf8(std::u16string(name.begin(), name.end()));
}

TEST(Win32InstanceLinkTest, TheFirstServesAndLaterStartsHandTheirLinesOver) {
    const std::wstring pipe = testPipe(L"serve");
    Received received;
    Win32InstanceLink first(pipe);
    // The first start's own arguments are not recorded: lines[0] below belongs to the later link.
    ASSERT_EQ(first.claim({"--ignored"}, received.recorder()), Claim::first);

    Win32InstanceLink later(pipe, 2000);
    EXPECT_EQ(later.claim({"C:\\Users\\Ana\\a b.orvproj", "ü€"}, {}), Claim::handedOver);
    // A second process, as Explorer starts one.
    EXPECT_EQ(runLaterStartProcess(pipe, L"D:\\cuts\\promo.orvproj"), 0u);
    ASSERT_TRUE(received.await(2));
    EXPECT_EQ(received.lines[0], (std::vector<std::string>{"C:\\Users\\Ana\\a b.orvproj", "ü€"}));
    EXPECT_EQ(received.lines[1], (std::vector<std::string>{"D:\\cuts\\promo.orvproj"}));
}

TEST(Win32InstanceLinkTest, AStrangerIsDroppedAndTheNextStartIsServed) {
    const std::wstring pipe = testPipe(L"stranger");
    Received received;
    Win32InstanceLink first(pipe);
    ASSERT_EQ(first.claim({}, received.recorder()), Claim::first);

    ASSERT_TRUE(WaitNamedPipeW(pipe.c_str(), 2000));
    HANDLE stranger = CreateFileW(pipe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(stranger, INVALID_HANDLE_VALUE);
    const char garbage[] = "GET / HTTP/1.1\r\n\r\n";
    DWORD written = 0;
    // sizeof counts the terminating zero, so 18 of the 19 bytes are sent.
    WriteFile(stranger, garbage, sizeof(garbage) - 1, &written, nullptr);
    char answer = 0;
    DWORD read = 0;
    // The read waits until the other end answers or closes the pipe; only a received byte counts
    // as an answer.
    EXPECT_FALSE(ReadFile(stranger, &answer, 1, &read, nullptr) && read == 1)
        << "the studio hangs up without answering";
    CloseHandle(stranger);

    Win32InstanceLink later(pipe, 2000);
    EXPECT_EQ(later.claim({"next"}, {}), Claim::handedOver);
    ASSERT_TRUE(received.await(1));
    // One line, the one from the later link, shows that the stranger's bytes never reached the
    // receiver.
    EXPECT_EQ(received.lines.size(), 1u);
}

// The name goes with the studio that made it.
TEST(Win32InstanceLinkTest, AClosedStudioLeavesTheNameFree) {
    const std::wstring pipe = testPipe(L"closed");
    Received received;
    {
        Win32InstanceLink first(pipe);
        ASSERT_EQ(first.claim({}, received.recorder()), Claim::first);
    }
    // The block above has destroyed the first link, so this claim must come out as first and not
    // as a handover.
    Win32InstanceLink next(pipe, 500);
    EXPECT_EQ(next.claim({}, received.recorder()), Claim::first);
}

}  // namespace
}  // namespace orvella::test
