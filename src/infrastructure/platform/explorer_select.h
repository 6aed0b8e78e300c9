#pragma once

// The Explorer command that shows a file selected. Plain C++ so that the
// Windows build can be checked without Qt. Texts are UTF-8.

#include <string>
#include <string_view>

namespace orvella {

inline constexpr std::string_view kExplorerProgram = "explorer.exe";

// The one argument Explorer is started with: "/select," directly followed by
// `path`, its forward slashes turned into backslashes (Explorer reads only
// backslashes). Being one argument, a path that starts with "-" or "/" cannot
// pass for an option.
std::string explorerSelectArgument(std::string_view path);

}  // namespace orvella
