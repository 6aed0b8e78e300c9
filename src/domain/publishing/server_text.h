#pragma once

// What a platform said, fit to quote in a one-line message: the answer body
// or the error text of a server may be a whole HTML page.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvella {

// `text` on one line: every run of white space or control characters (line
// feeds included) becomes one space, the ends are trimmed, and a text longer
// than `limit` characters is cut to `limit` - 1 of them followed by "…".
// Characters are UTF-8 sequences; a byte that starts none counts as one.
std::string quotedServerText(std::string_view text, std::size_t limit = 300);

}  // namespace orvella
