/*
 * Turns loosely typed JSON values into C++ texts, numbers and booleans, giving nullopt or the
 * caller's fallback where a value does not fit. JsonFields finds a member by key and passes its
 * value to a lenient reader, which looks at the JSON type first and may then parse a text. The
 * readers keep no state, but JsonFields has a cursor that each successful lookup moves. Its
 * iterators point into the parsed document, so a JsonTree has to keep that document alive.
 */
#include "domain/common/json_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <system_error>

#include "domain/common/text.h"

namespace orvella {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Truncates toward zero; NaN and values beyond the int range have no integer.
std::optional<int> truncatedInt(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double whole = std::trunc(value);
    // The range is checked after truncation, so 2147483647.9 still gives 2147483647, and before
    // the cast, which is undefined for a double outside the int range.
    if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

}  // namespace

std::optional<double> parseDecimalReal(std::string_view text) {
    text = trimmed(text);
    // std::from_chars accepts a leading minus but no plus, so one plus is dropped here; the inner
    // check keeps "+-5" from then reading as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "12px" yields 12 and is rejected
    // only because ptr falls short of end.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "nan", "inf" and overflowing exponents parse but are no usable value.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> parseDecimalInteger(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> textForm(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::null:
            return std::nullopt;
        case JsonValue::Type::string:
            // Texts are copied as they are, because dump would give JSON text with its quotes.
            return std::string(value.asString());
        default:
            return value.dump();
    }
}

std::optional<std::string> lenientText(const JsonValue& value) {
    auto result = textForm(value);
    if (result && result->empty()) {
        return std::nullopt;
    }
    return result;
}

std::optional<double> lenientReal(const JsonValue& value) {
    if (value.isNumber()) {
        return value.asDouble();
    }
    if (value.isString()) {
        return parseDecimalReal(value.asString());
    }
    return std::nullopt;
}

std::optional<int> lenientInteger(const JsonValue& value) {
    if (value.isInteger()) {
        const auto raw = value.asInteger();
        // The comparison is made on the 64-bit integer, because casting first could turn
        // 4294967297 into 1.
        if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(raw);
    }
    if (value.isNumber()) {
        // Numbers with a fraction or exponent and whole numbers of 19 or more digits arrive here
        // as doubles: 2.9 gives 2 and -2.9 gives -2.
        return truncatedInt(value.asDouble());
    }
    if (value.isString()) {
        const auto parsed = parseDecimalInteger(value.asString());
        if (!parsed || *parsed < std::numeric_limits<int>::min() ||
            *parsed > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(*parsed);
    }
    return std::nullopt;
}

std::optional<bool> lenientBoolean(const JsonValue& value) {
    if (value.isBoolean()) {
        return value.asBoolean();
    }
    if (value.isString()) {
        // "TRUE" gives true, while "yes" and "1" give false rather than nullopt, so the caller's
        // fallback is not used for them.
        return asciiLower(value.asString()) == "true";
    }
    return std::nullopt;
}

// For a value that is not an object, members() gives two equal default iterators, and each later
// lookup then finds nothing.
JsonFields::JsonFields(const JsonValue& value) {
    const auto members = value.members();
    begin_ = members.begin();
    end_ = members.end();
    cursor_ = begin_;
}

// Scans from the cursor to the end, then from the start up to the cursor, so no member is compared
// twice. With members a, b and c, reading b leaves the cursor on c; asking for a then checks c,
// wraps and finds a. A miss leaves the cursor where it was.
std::optional<JsonValue> JsonFields::member(std::string_view key) const {
    if (begin_ == end_) {
        return std::nullopt;
    }
    for (auto it = cursor_; it != end_; ++it) {
        const auto entry = *it;
        if (entry.key == key) {
            cursor_ = std::next(it);
            return entry.value;
        }
    }
    for (auto it = begin_; it != cursor_; ++it) {
        const auto entry = *it;
        if (entry.key == key) {
            cursor_ = std::next(it);
            return entry.value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> JsonFields::text(std::string_view key) const {
    const auto found = member(key);
    return found ? lenientText(*found) : std::nullopt;
}

std::string JsonFields::text(std::string_view key, std::string_view fallback) const {
    auto result = text(key);
    return result ? std::move(*result) : std::string(fallback);
}

std::optional<double> JsonFields::real(std::string_view key) const {
    const auto found = member(key);
    return found ? lenientReal(*found) : std::nullopt;
}

double JsonFields::real(std::string_view key, double fallback) const {
    return real(key).value_or(fallback);
}

int JsonFields::integer(std::string_view key, int fallback) const {
    const auto found = member(key);
    return found ? lenientInteger(*found).value_or(fallback) : fallback;
}

bool JsonFields::boolean(std::string_view key, bool fallback) const {
    const auto found = member(key);
    return found ? lenientBoolean(*found).value_or(fallback) : fallback;
}

}  // namespace orvella
