#pragma once

// The Win32 common dialogs (GetOpenFileNameW / GetSaveFileNameW) behind the
// file-picker channel: Explorer-style, modal to the host window, no initial
// folder or name, the system's title, and the current directory left alone.

#ifdef _WIN32

// Keeps min and max usable as names next to Qt and the standard library.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "host/file_dialogs.h"

namespace orvella {

class Win32FileDialogs final : public FileDialogs {
public:
    // UTF-16 units of the name buffers.
    static constexpr DWORD kSingleBufferUnits = 32767;
    static constexpr DWORD kMultipleBufferUnits = 65536;

    explicit Win32FileDialogs(HWND owner) : owner_(owner) {}

    SingleFileOutcome openFile(FileFilter filter) override;
    std::vector<std::string> openFiles(FileFilter filter) override;
    SingleFileOutcome saveFile(FileFilter filter) override;

private:
    HWND owner_;
};

}  // namespace orvella

#endif  // _WIN32
