#pragma once

// The values that travel over a method channel: null, booleans, 32- and 64-bit
// integers, doubles, UTF-8 strings, byte arrays, lists and maps, nested freely.
// Plain C++ so that both ends of a channel, Qt or not, can share it.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace orvella {

class EncodableValue;

using EncodableBytes = std::vector<std::uint8_t>;
// An encoded message as it travels between the two sides.
using ByteMessage = std::vector<std::uint8_t>;
using EncodableList = std::vector<EncodableValue>;
// Entries in the order they were written; keys may be any value.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;

class EncodableValue {
public:
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double,
                                 std::string, EncodableBytes, EncodableList, EncodableMap>;

    EncodableValue() = default;
    EncodableValue(std::nullptr_t) {}                      // NOLINT(google-explicit-constructor)
    EncodableValue(bool value) : value_(value) {}          // NOLINT
    EncodableValue(std::int32_t value) : value_(value) {}  // NOLINT
    EncodableValue(std::int64_t value) : value_(value) {}  // NOLINT
    EncodableValue(double value) : value_(value) {}        // NOLINT
    EncodableValue(std::string value) : value_(std::move(value)) {}     // NOLINT
    EncodableValue(const char* value) : value_(std::string(value)) {}   // NOLINT
    EncodableValue(EncodableBytes value) : value_(std::move(value)) {}  // NOLINT
    EncodableValue(EncodableList value) : value_(std::move(value)) {}   // NOLINT
    EncodableValue(EncodableMap value) : value_(std::move(value)) {}    // NOLINT

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The value as T, or null when it holds another type.
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&value_);
    }

    const Variant& variant() const { return value_; }

    friend bool operator==(const EncodableValue&, const EncodableValue&) = default;

private:
    Variant value_;
};

}  // namespace orvella
