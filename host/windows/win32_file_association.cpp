/*
 * Writes and reads the registry values that lead from the project extension to a ProgID and from
 * there to an open command. Paths are built with under(), so the same functions serve a classes
 * key below a root and HKEY_CLASSES_ROOT itself. ensureProjectFileTypeForUser() looks there first,
 * writes for the user only when it finds nothing, and then notifies the shell.
 */
#include "host/windows/win32_file_association.h"

#ifdef _WIN32
#include <shlobj.h>
#endif

namespace orvella {

std::wstring projectOpenCommand(const std::wstring& executable) {
    // The shell puts the file's path in place of %1; the quotes around it keep a path with spaces
    // one argument.
    return L"\"" + executable + L"\" \"%1\"";
}

#ifdef _WIN32
namespace {

bool writeString(HKEY root, const std::wstring& path, const wchar_t* name,
                 const std::wstring& value) {
    // RegCreateKeyExW opens an existing key and creates missing parents, so callers need not build
    // the path step by step. A null `name` means the key's default value.
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // REG_SZ sizes are in bytes and include the terminator: "abc" takes 8, an empty string 2.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const bool written =
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) ==
        ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

// Asks for the size first, then for the data. A missing value, one of another type and a failed
// read all give an empty string.
std::wstring readString(HKEY root, const std::wstring& path, const wchar_t* name) {
    DWORD bytes = 0;
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes < sizeof(wchar_t)) {
        return {};
    }
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    // `bytes` now holds the size really copied, terminator included: 8 bytes give 4 units, and the
    // loop below trims "abc" to 3.
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') {
        value.pop_back();
    }
    return value;
}

std::wstring under(const std::wstring& classes, const std::wstring& rest) {
    return classes.empty() ? rest : classes + L"\\" + rest;
}

}  // namespace

bool registerProjectFileType(HKEY root, const std::wstring& classes,
                             const std::wstring& executable) {
    const std::wstring extension = under(classes, kProjectFileExtension);
    const std::wstring progId = under(classes, kProjectFileProgId);
    // The chain stops at the first write that fails. Under OpenWithProgids the ProgID is the name
    // of a value, not its data, hence the empty string.
    return writeString(root, extension, nullptr, kProjectFileProgId) &&
           writeString(root, extension, L"Content Type", kProjectFileContentType) &&
           writeString(root, extension + L"\\OpenWithProgids", kProjectFileProgId, L"") &&
           writeString(root, progId, nullptr, L"Orvella project") &&
           writeString(root, progId + L"\\DefaultIcon", nullptr, L"\"" + executable + L"\",0") &&
           writeString(root, progId + L"\\shell\\open\\command", nullptr,
                       projectOpenCommand(executable));
}

std::wstring registeredProjectProgId(HKEY root, const std::wstring& classes) {
    return readString(root, under(classes, kProjectFileExtension), nullptr);
}

std::wstring registeredProjectOpenCommand(HKEY root, const std::wstring& classes) {
    // Follows whichever ProgID the extension names, so the command can belong to another program.
    const std::wstring progId = registeredProjectProgId(root, classes);
    if (progId.empty()) {
        return {};
    }
    return readString(root, under(classes, progId + L"\\shell\\open\\command"), nullptr);
}

bool ensureProjectFileTypeForUser(const std::wstring& executable) {
    if (!registeredProjectProgId(HKEY_CLASSES_ROOT, L"").empty()) {
        return true;
    }
    if (!registerProjectFileType(HKEY_CURRENT_USER, L"Software\\Classes", executable)) {
        return false;
    }
    // Tells the shell to drop what it remembers of file types; otherwise icons and the open
    // command could stay stale.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return true;
}
#endif

}  // namespace orvella
