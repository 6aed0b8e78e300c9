/*
 * Flattens server text into one quotable line in a single pass that stops once the limit is
 * passed, so a huge page is not read to its end.
 */
#include "domain/publishing/server_text.h"

#include <algorithm>
#include <vector>

#include "domain/common/utf8.h"

namespace orvella {

std::string quotedServerText(std::string_view text, std::size_t limit) {
    limit = std::max<std::size_t>(limit, 1);
    std::string line;
    std::vector<std::size_t> starts;  // where each character begins in `line`
    bool pendingSpace = false;
    std::size_t at = 0;
    while (at < text.size() && starts.size() <= limit) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c <= 0x20 || c == 0x7f) {
            // Held back until a visible character follows, so blanks at either end never reach
            // `line`.
            pendingSpace = !line.empty();
            ++at;
            continue;
        }
        if (pendingSpace) {
            starts.push_back(line.size());
            line.push_back(' ');
            pendingSpace = false;
        }
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(text.substr(at)), 1);
        starts.push_back(line.size());
        line.append(text.substr(at, length));
        at += length;
    }
    if (starts.size() <= limit) {
        return line;
    }
    // Cutting where a character starts never splits a UTF-8 sequence. With limit 5, "abcdefgh"
    // keeps "abcd" and the ellipsis is the fifth character.
    line.erase(starts[limit - 1]);
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line + "\u2026";
}

}  // namespace orvella
