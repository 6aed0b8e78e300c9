#pragma once

// Lenient reading of the studio's JSON documents.
//
// Every record's fromJson reads through these helpers so that a hand-edited,
// older or damaged document never fails to load: a member that is missing or
// has an unusable value gives the field's default instead.
//
//   object       a JSON object as it is; anything else reads as an empty object
//   text         absent when missing or null; otherwise the value's text form
//                (5 -> "5", 5.0 -> "5.0", true -> "true"); empty counts as absent
//   real         a JSON number; or a text holding a finite decimal number
//   integer      a JSON number truncated toward zero; or a text holding a decimal
//                integer; values outside the int range give the default
//   boolean      a JSON boolean; or a text whose lower-case form is "true"
//                (any other text is false)
//   enumeration  the text form matched case-sensitively against the value names

#include <optional>
#include <string>
#include <string_view>

#include "domain/common/enum_names.h"
#include "domain/common/json_value.h"

namespace orvella {

// Value-level readers, for values that are not members of an object.
std::optional<std::string> lenientText(const JsonValue& value);
// The value's text form like lenientText, but an empty text stays "": only
// null (or a missing member) is absent.
std::optional<std::string> textForm(const JsonValue& value);
std::optional<double> lenientReal(const JsonValue& value);
std::optional<int> lenientInteger(const JsonValue& value);
std::optional<bool> lenientBoolean(const JsonValue& value);

// Parses a whole text as a finite decimal real (surrounding white space allowed).
std::optional<double> parseDecimalReal(std::string_view text);
// Parses a whole text as a decimal integer (surrounding white space allowed).
std::optional<long long> parseDecimalInteger(std::string_view text);

// A lenient view over the members of one JSON object.
//
// Each lookup starts where the previous one ended, so reading the members of a
// document in the order they were written costs one comparison each.
class JsonFields {
public:
    explicit JsonFields(const JsonValue& value);

    // The member's raw value (null included), or nothing when it is missing.
    std::optional<JsonValue> member(std::string_view key) const;
    // True when the member exists, whatever its value (null included).
    bool has(std::string_view key) const { return member(key).has_value(); }
    // The member's raw value, or null when it is missing.
    JsonValue value(std::string_view key) const { return member(key).value_or(JsonValue()); }

    std::optional<std::string> text(std::string_view key) const;
    std::string text(std::string_view key, std::string_view fallback) const;
    std::optional<double> real(std::string_view key) const;
    double real(std::string_view key, double fallback) const;
    int integer(std::string_view key, int fallback) const;
    bool boolean(std::string_view key, bool fallback) const;

    template <typename E>
    E enumeration(std::string_view key, E fallback) const {
        const auto name = text(key);
        if (!name) {
            return fallback;
        }
        return enumFromName<E>(*name).value_or(fallback);
    }

private:
    JsonValue::MemberIterator begin_;
    JsonValue::MemberIterator end_;
    mutable JsonValue::MemberIterator cursor_;
};

}  // namespace orvella
