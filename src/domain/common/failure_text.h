#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvella {

// What a failed program said, for the one-line error the user sees: its error
// output split at line feeds, each line trimmed, empty lines dropped, and the
// last `lineCount` of them joined with line feeds. `fallback` when nothing is left.
std::string failureText(std::string_view errorOutput, std::size_t lineCount,
                        std::string_view fallback);

}  // namespace orvella
