#include "host/windows/win32_console.h"

#ifdef _WIN32

#include <cstdio>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace orvella {
namespace {

// Points `stream` at the console unless it already goes somewhere (a file or
// pipe the program was started with).
void reopenOnConsole(FILE* stream, int descriptor) {
    if (_fileno(stream) >= 0 && _get_osfhandle(_fileno(stream)) >= 0) {
        return;
    }
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
        _dup2(_fileno(stdout), descriptor);
    }
}

void useConsoleForOutput() {
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    // The C++ streams follow the C streams they were just moved with.
    std::ios::sync_with_stdio();
}

}  // namespace

void attachToConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        useConsoleForOutput();
        return;
    }
    if (IsDebuggerPresent() && AllocConsole()) {
        useConsoleForOutput();
    }
}

}  // namespace orvella

#endif  // _WIN32
