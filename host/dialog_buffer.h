#pragma once

// Turning what a Win32 file dialog leaves in its buffer into UTF-8 paths.
// Pure functions over UTF-16 code units, so they are tested on any system.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// At most this many code units of one text are converted.
inline constexpr std::size_t kMaxConvertedUnits = 32767;

// The UTF-8 form of the first kMaxConvertedUnits units of `text`; the empty
// text when those units are not valid UTF-16 (an unpaired surrogate, for
// example), which callers read as "nothing chosen".
std::string utf16ToUtf8(std::u16string_view text);

// The paths of a multiple-selection buffer: zero-terminated texts ended by an
// extra zero. One text followed by the empty one is a single full path;
// otherwise the first text is the folder and the others are names in it, each
// joined to the folder with one backslash (none added when the folder is empty
// or already ends with a separator). Never reads past `buffer`: a buffer
// without its final zeros ends where it ends.
std::vector<std::string> parseMultiSelection(std::u16string_view buffer);

}  // namespace orvella
