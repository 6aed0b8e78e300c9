/*
 * Splits a dialog's UTF-16 buffer at its zeros and converts the resulting paths to UTF-8. The
 * parser walks the buffer with one moving position, joins folder and names while still in UTF-16,
 * and converts each whole path last.
 */
#include "host/dialog_buffer.h"

#include <algorithm>
#include <cstdint>

#include "domain/common/utf8.h"

namespace orvella {
namespace {

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The zero-terminated text starting at `from`; `from` moves past its zero (or
// to the end of the buffer when the zero is missing).
std::u16string_view nextText(std::u16string_view buffer, std::size_t& from) {
    if (from >= buffer.size()) {
        return {};
    }
    // A missing zero makes find return npos, which min turns into the buffer's end. The position
    // may then land one past the end; the check above catches that on the next call, where substr
    // would throw.
    const std::size_t end = std::min(buffer.find(u'\0', from), buffer.size());
    std::u16string_view text = buffer.substr(from, end - from);
    from = end + 1;
    return text;
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
    // A cut between the halves of a pair leaves a lone high surrogate, and the whole result is
    // then empty.
    text = text.substr(0, std::min(text.size(), kMaxConvertedUnits));
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u)) {
            if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1])) {
                return {};
            }
            const char16_t low = text[++i];
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) +
                                (static_cast<std::uint32_t>(low) - 0xDC00));
        } else if (isLowSurrogate(u)) {
            return {};
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::vector<std::string> parseMultiSelection(std::u16string_view buffer) {
    std::size_t at = 0;
    const std::u16string_view first = nextText(buffer, at);
    std::vector<std::string> paths;
    std::u16string_view name = nextText(buffer, at);
    // The second text decides the form: "C:\v", "a.mp4", "b.mp4" gives C:\v\a.mp4 and C:\v\b.mp4,
    // while "C:\v\a.mp4" followed by an empty text is one path.
    if (name.empty()) {
        if (!first.empty()) {
            paths.push_back(utf16ToUtf8(first));
        }
        return paths;
    }
    const bool needsSeparator = !first.empty() && first.back() != u'\\' && first.back() != u'/';
    for (; !name.empty(); name = nextText(buffer, at)) {
        std::u16string path(first);
        if (needsSeparator) {
            path += u'\\';
        }
        path += name;
        paths.push_back(utf16ToUtf8(path));
    }
    return paths;
}

}  // namespace orvella
