/*
 * Turns hexadecimal colour text into bytes for drawing, or into the stored six-digit form. Both
 * entry points drop the hashes before trimming, so white space after a "#" goes too. They differ
 * on bad input: the drawing path falls back to white, the field path returns nothing.
 */
#include "domain/editing/hex_color.h"

#include <cctype>

#include "domain/common/text.h"

namespace orvella {
namespace {

std::string withoutHashes(std::string_view text) {
    std::string rest;
    rest.reserve(text.size());
    for (const char c : text) {
        if (c != '#') {
            rest += c;
        }
    }
    return rest;
}

// Gives 0 to 15 for either letter case, and -1 for other characters.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

RgbColor colorFromHex(std::string_view text) {
    const std::string rest = withoutHashes(text);
    const std::string_view digits = trimWhiteSpace(rest);
    // More than 16 digits is no 64-bit number either.
    if (digits.empty() || digits.size() > 16) {
        return {};
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return {};
        }
        // Each digit shifts the earlier ones up four bits: "C9F63C" ends as red 201, green 246,
        // blue 60. A short "FFF" is not doubled but gives 0, 15, 255.
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return {static_cast<std::uint8_t>((value >> 16) & 0xFF),
            static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>(value & 0xFF)};
}

std::optional<std::string> hexColorFromField(std::string_view text) {
    const std::string rest = withoutHashes(text);
    std::string digits(trimWhiteSpace(rest));
    if (digits.size() != 6) {
        return std::nullopt;
    }
    for (char& c : digits) {
        if (hexDigit(c) < 0) {
            return std::nullopt;
        }
        // The cast matters because toupper is undefined for negative char values other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return digits;
}

}  // namespace orvella
