#pragma once

// The PowerShell command that shows a Windows toast. Plain C++ so that the
// Windows build can be checked without Qt. Texts are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace orvella {

inline constexpr std::string_view kPowerShellProgram = "powershell";

// Escapes text for the toast XML, which travels inside a single-quoted
// PowerShell string. Replaced one after another, ampersand first so that
// later entities are not escaped twice: & < > ' " and the typographic single
// quotes U+2018 to U+201B, at which PowerShell also ends such a string.
std::string escapeXml(std::string_view text);

// The one-line script: load the toast types, build a generic toast with the
// title and the body as its two lines, show it as "Orvella".
std::string windowsToastScript(std::string_view title, std::string_view body);

// The six arguments PowerShell is started with, the script last.
std::vector<std::string> windowsToastArguments(std::string_view title, std::string_view body);

}  // namespace orvella
