#include "host/windows/win32_console.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <windows.h>

#include <gtest/gtest.h>

#include "host/dialog_buffer.h"
#include "win32/console_roles.h"

namespace orvella::test {
namespace {

constexpr int kAttached = 10;
constexpr int kNoConsole = 20;
constexpr DWORD kProcessLimitMs = 60000;
constexpr char kMarkers[][16] = {"orvella printf", "orvella cout", "orvella stderr"};

std::string utf8(std::wstring_view text) {
    return utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

std::wstring thisProgram() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

struct Finished {
    DWORD exitCode = 0;
    std::string output;  // standard output and error, when asked for
};

// Runs this program with `arguments` and the creation `flags`; its standard
// output and error are captured, or it has none at all.
Finished runSelf(const std::wstring& arguments, DWORD flags, bool captureOutput) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (captureOutput) {
        CreatePipe(&readEnd, &writeEnd, &inheritable, 0);
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;  // none at all unless captured
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    std::wstring commandLine = L"\"" + thisProgram() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    Finished finished;
    finished.exitCode = ~0U;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, captureOutput, flags,
                        nullptr, nullptr, &startup, &process)) {
        return finished;
    }
    if (captureOutput) {
        CloseHandle(writeEnd);
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof(chunk), &got, nullptr) && got > 0) {
            finished.output.append(chunk, got);
        }
        CloseHandle(readEnd);
    }
    if (WaitForSingleObject(process.hProcess, kProcessLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, ~0U);
    }
    GetExitCodeProcess(process.hProcess, &finished.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return finished;
}

// The text of this process's console, one line per row, trailing blanks
// removed; empty without a console.
std::string consoleText() {
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) {
        return {};
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    std::string text;
    std::wstring row(info.dwSize.X, L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD got = 0;
        ReadConsoleOutputCharacterW(console, row.data(), info.dwSize.X, COORD{0, y}, &got);
        const std::wstring_view line(row.data(), got);
        text += utf8(line.substr(0, line.find_last_not_of(L' ') + 1)) + "\n";
    }
    CloseHandle(console);
    return text;
}

bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// What one console owner saw: whether its child ended attached to a console,
// what reached the owner's console, and what reached the child's own output.
struct OwnerReport {
    DWORD childExit = 0;
    std::string console;
    std::string redirected;
};

constexpr char kSeparator[] = "\n--- redirected ---\n";

OwnerReport runOwner(DWORD consoleFlag, const wchar_t* childOutput) {
    const Finished owner =
        runSelf(std::wstring(kConsoleOwnerRole) + L" " + childOutput, consoleFlag, true);
    OwnerReport report;
    report.childExit = owner.exitCode;
    const std::size_t split = owner.output.find(kSeparator);
    report.console = owner.output.substr(0, split);
    if (split != std::string::npos) {
        report.redirected = owner.output.substr(split + sizeof(kSeparator) - 1);
    }
    return report;
}

// A GUI program started from a terminal: no standard handles of its own.
TEST(ConsoleAttachTest, FromATerminalTheOutputGoesToItsConsole) {
    const OwnerReport report = runOwner(CREATE_NEW_CONSOLE, L"none");
    EXPECT_EQ(report.childExit, static_cast<DWORD>(kAttached));
    if (underWine()) {
        // Wine's C runtime refuses to reopen a stream that started without a
        // descriptor, which Windows' runtimes allow.
        GTEST_SKIP() << "attached; the reopened output is checked on Windows only";
    }
    for (const char* marker : kMarkers) {
        EXPECT_NE(report.console.find(marker), std::string::npos) << marker << "\n"
                                                                  << report.console;
    }
}

// Started with its output sent to a file or pipe, the output stays there.
TEST(ConsoleAttachTest, OutputThatGoesSomewhereStaysThere) {
    const OwnerReport report = runOwner(CREATE_NEW_CONSOLE, L"pipe");
    EXPECT_EQ(report.childExit, static_cast<DWORD>(kAttached));
    for (const char* marker : kMarkers) {
        EXPECT_NE(report.redirected.find(marker), std::string::npos) << marker;
        EXPECT_EQ(report.console.find(marker), std::string::npos) << marker;
    }
}

// Started by double-click, without a debugger: no console appears.
TEST(ConsoleAttachTest, WithoutAConsoleNoneIsCreated) {
    const OwnerReport report = runOwner(DETACHED_PROCESS, L"none");
    EXPECT_EQ(report.childExit, static_cast<DWORD>(kNoConsole));
    EXPECT_EQ(report.console, "");
}

}  // namespace

int runConsoleOwner(const wchar_t* childOutput) {
    const bool pipe = std::wstring_view(childOutput) == L"pipe";
    const Finished child = runSelf(kConsoleChildRole, DETACHED_PROCESS, pipe);
    const std::string report = consoleText() + kSeparator + child.output;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), report.data(), static_cast<DWORD>(report.size()),
              &written, nullptr);
    return static_cast<int>(child.exitCode);
}

int runConsoleChild() {
    attachToConsole();
    std::printf("%s\n", kMarkers[0]);
    std::cout << kMarkers[1] << std::endl;
    std::fprintf(stderr, "%s\n", kMarkers[2]);
    std::fflush(nullptr);
    DWORD process = 0;
    return GetConsoleProcessList(&process, 1) > 0 ? kAttached : kNoConsole;
}

}  // namespace orvella::test
