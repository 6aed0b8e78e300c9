#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvella {

// Length of the well-formed UTF-8 sequence at the start of `text` (1 to 4), or
// 0 when it does not start with one. Overlong forms, surrogates and values past
// U+10FFFF are refused.
std::size_t utf8SequenceLength(std::string_view text);

// Offset of the first byte that does not start a well-formed sequence, or npos
// when the whole text is UTF-8.
std::size_t findInvalidUtf8(std::string_view text);

inline bool isValidUtf8(std::string_view text) {
    return findInvalidUtf8(text) == std::string_view::npos;
}

// Appends the UTF-8 form of the code point `code` (at most U+10FFFF; the
// caller has refused surrogates).
void appendUtf8(std::string& out, std::uint32_t code);

// The number of UTF-16 code units the text takes: the length limits of the
// platforms count those. A byte that starts no well-formed sequence counts as
// one unit, as its replacement character would.
std::size_t utf16Length(std::string_view text);

}  // namespace orvella
