#pragma once

#include <string>
#include <string_view>

namespace orvella {

// Removes leading and trailing white space: the ASCII controls 9-13, space, and
// the Unicode space characters (no-break space, the U+2000 range, the ideographic
// space, the byte order mark, ...), so a path pasted from a web page trims too.
std::string_view trimWhiteSpace(std::string_view text);

inline bool isBlank(std::string_view text) {
    return trimWhiteSpace(text).empty();
}

// The path form every typed or picked path is reduced to: white space trimmed,
// then while the text is at least two characters long and starts and ends with
// the same quote character (both " or both '), that pair removed and the rest
// trimmed again.
std::string cleanPath(std::string_view path);

// The file name part of a path; both "\" and "/" separate components.
std::string_view fileNameOf(std::string_view path);

// ASCII lower case; other bytes unchanged.
std::string asciiLower(std::string_view text);

}  // namespace orvella
