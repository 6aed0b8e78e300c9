/*
 * Trims white space, strips quotes and takes apart paths on UTF-8 text held in byte strings. Two
 * helpers measure a single space character at the start or end of a view, and trimWhiteSpace()
 * calls them until they return 0. cleanPath() builds on that trimming.
 */
#include "domain/common/text.h"

#include <array>
#include <cstdint>

namespace orvella {
namespace {

// Multi-byte white space in UTF-8.
constexpr std::array<std::string_view, 19> kWideSpaces = {
    "\xC2\x85",      // next line
    "\xC2\xA0",      // no-break space
    "\xE1\x9A\x80",  // ogham space mark
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
    "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A",  // U+2000 to U+200A
    "\xE2\x80\xA8",  // line separator
    "\xE2\x80\xA9",  // paragraph separator
    "\xE2\x80\xAF",  // narrow no-break space
    "\xE2\x81\x9F",  // medium mathematical space
    "\xE3\x80\x80",  // ideographic space
};
// Not white space in Unicode, so it stands apart from the table, but it is trimmed at both ends
// like the rest.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns the byte length of one leading space character, 1 to 3, or 0 when there is none; the 0
// is what ends the trimming loop.
std::size_t leadingSpaceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    if (isAsciiSpace(text.front())) {
        return 1;
    }
    if (text.starts_with(kByteOrderMark)) {
        return kByteOrderMark.size();
    }
    for (const auto wide : kWideSpaces) {
        if (text.starts_with(wide)) {
            return wide.size();
        }
    }
    return 0;
}

std::size_t trailingSpaceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    if (isAsciiSpace(text.back())) {
        return 1;
    }
    if (text.ends_with(kByteOrderMark)) {
        return kByteOrderMark.size();
    }
    // Whole sequences are compared, so a character that merely ends in the same byte as a space is
    // left alone.
    for (const auto wide : kWideSpaces) {
        if (text.ends_with(wide)) {
            return wide.size();
        }
    }
    return 0;
}

}  // namespace

// The result is a view into the caller's text and lives no longer than that text does.
std::string_view trimWhiteSpace(std::string_view text) {
    while (const auto n = leadingSpaceLength(text)) {
        text.remove_prefix(n);
    }
    while (const auto n = trailingSpaceLength(text)) {
        text.remove_suffix(n);
    }
    return text;
}

std::string cleanPath(std::string_view path) {
    auto text = trimWhiteSpace(path);
    // The length check keeps a lone quote from matching itself as both ends, which would make
    // size() - 2 wrap around. Nested pairs come off one per turn: "'a b'" becomes 'a b', then a b.
    while (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
           text.back() == text.front()) {
        text = trimWhiteSpace(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

std::string_view fileNameOf(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    // A path that ends in a separator gives an empty name.
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string asciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // Bytes of multi-byte UTF-8 characters are 0x80 or above, so they never fall in this
        // range.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

}  // namespace orvella
