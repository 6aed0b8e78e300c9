/*
 * Fills an OPENFILENAMEW, shows the dialog and converts the name buffer to UTF-8. The public
 * methods choose flags, buffer size and open or save; run() returns the raw buffer in a DialogRun,
 * because one name and several names are read from it differently.
 */
#include "host/windows/win32_file_dialogs.h"

#ifdef _WIN32

#include <commdlg.h>
#include <string>
#include <vector>

#include "host/dialog_buffer.h"

namespace orvella {
namespace {

// OFN_EXPLORER also sets the format of a multiple selection: names separated by NULs instead of
// spaces.
constexpr DWORD kOpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
constexpr DWORD kSaveFlags =
    OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;

// Widens char by char, which is right for ASCII only; a UTF-8 sequence would be split into wrong
// characters.
std::wstring widen(std::string_view ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// "label\0pattern\0label\0pattern\0\0", as lpstrFilter wants it.
std::wstring filterText(FileFilter filter) {
    // NULs are appended as single characters so that they become part of the string. One entry "A"
    // with "*.x" gives 7 units, two of them the closing NULs.
    std::wstring text;
    for (const auto& entry : fileFilterEntries(filter)) {
        text += widen(entry.label);
        text += L'\0';
        text += widen(entry.pattern);
        text += L'\0';
    }
    text += L'\0';
    return text;
}

std::u16string asUtf16(const std::vector<wchar_t>& buffer) {
    return std::u16string(buffer.begin(), buffer.end());
}

struct DialogRun {
    std::vector<wchar_t> buffer;
    bool chosen = false;
    DWORD errorCode = 0;
};

DialogRun run(HWND owner, FileFilter filter, DWORD flags, DWORD bufferUnits, bool save) {
    DialogRun result;
    // A leading NUL tells the dialog that there is no initial name.
    result.buffer.assign(bufferUnits, L'\0');
    // `dialog` only points to these two strings, so they must live until the dialog call returns.
    const std::wstring filters = filterText(filter);
    const std::wstring defaultExtension = widen(kProjectExtension);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    // Filters are counted from 1; 0 would mean the custom filter.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = result.buffer.data();
    dialog.nMaxFile = bufferUnits;
    dialog.Flags = flags;
    if (save) {
        dialog.lpstrDefExt = defaultExtension.c_str();
    }
    result.chosen = (save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) != FALSE;
    if (!result.chosen) {
        // 0 here means the user cancelled; another value is a failure, such as a buffer too small
        // for the selection.
        result.errorCode = CommDlgExtendedError();
    }
    return result;
}

SingleFileOutcome singleOutcome(const DialogRun& run) {
    if (!run.chosen) {
        return {std::nullopt, run.errorCode};
    }
    // c_str() ends the view at the first NUL, which drops the unused rest of the buffer.
    const std::u16string units = asUtf16(run.buffer);
    return {utf16ToUtf8(std::u16string_view(units.c_str())), 0};
}

}  // namespace

SingleFileOutcome Win32FileDialogs::openFile(FileFilter filter) {
    return singleOutcome(run(owner_, filter, kOpenFlags, kSingleBufferUnits, false));
}

std::vector<std::string> Win32FileDialogs::openFiles(FileFilter filter) {
    const DialogRun result =
        run(owner_, filter, kOpenFlags | OFN_ALLOWMULTISELECT, kMultipleBufferUnits, false);
    if (!result.chosen) {
        return {};
    }
    // Keeps the whole buffer: several files arrive as the folder and then each name, with NULs
    // between, while a single file arrives as one full path.
    const std::u16string units = asUtf16(result.buffer);
    return parseMultiSelection(units);
}

SingleFileOutcome Win32FileDialogs::saveFile(FileFilter filter) {
    return singleOutcome(run(owner_, filter, kSaveFlags, kSingleBufferUnits, true));
}

}  // namespace orvella

#endif  // _WIN32
