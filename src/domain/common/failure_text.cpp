#include "domain/common/failure_text.h"

#include <deque>

#include "domain/common/text.h"

namespace orvella {

std::string failureText(std::string_view errorOutput, std::size_t lineCount,
                        std::string_view fallback) {
    std::deque<std::string_view> kept;
    while (!errorOutput.empty()) {
        const auto end = errorOutput.find('\n');
        const auto line = trimWhiteSpace(errorOutput.substr(0, end));
        errorOutput.remove_prefix(end == std::string_view::npos ? errorOutput.size() : end + 1);
        if (line.empty() || lineCount == 0) {
            continue;
        }
        if (kept.size() == lineCount) {
            kept.pop_front();
        }
        kept.push_back(line);
    }
    if (kept.empty()) {
        return std::string(fallback);
    }
    std::string text;
    for (const auto line : kept) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

}  // namespace orvella
