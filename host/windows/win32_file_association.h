#pragma once

// The project file type in the Windows registry: ".orvproj" names the ProgID
// "Orvella.Project" (content type application/x-orvella-project), whose open
// command starts the studio with the file: "<exe>" "%1". A running studio
// gets it through its named pipe (Win32InstanceLink).
//
// The installer registers the type for the machine (packaging/windows). A
// studio started from anywhere else registers it for its user, but only when
// no program is registered for ".orvproj" at all: a choice the user or the
// installer made is left alone.

#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace orvella {

inline constexpr wchar_t kProjectFileExtension[] = L".orvproj";
inline constexpr wchar_t kProjectFileProgId[] = L"Orvella.Project";
inline constexpr wchar_t kProjectFileContentType[] = L"application/x-orvella-project";

// The open command for `executable`, quoted so paths with spaces survive.
std::wstring projectOpenCommand(const std::wstring& executable);

#ifdef _WIN32
// Writes the extension and the ProgID under `classes` of `root` (for the
// user: HKEY_CURRENT_USER, "Software\Classes"). False when a key or value
// could not be written.
bool registerProjectFileType(HKEY root, const std::wstring& classes,
                             const std::wstring& executable);

// The ProgID ".orvproj" names under `classes`, and that ProgID's open
// command; empty when missing.
std::wstring registeredProjectProgId(HKEY root, const std::wstring& classes);
std::wstring registeredProjectOpenCommand(HKEY root, const std::wstring& classes);

// Registers the type for the current user when nothing in HKEY_CLASSES_ROOT
// (the machine's and the user's classes together) handles ".orvproj", and
// tells Explorer. True when it is registered afterwards, by whoever.
bool ensureProjectFileTypeForUser(const std::wstring& executable);
#endif

}  // namespace orvella
