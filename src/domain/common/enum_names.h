#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvella {

// Each enumeration written to a document specialises this with its value names
// in declaration order; the enumerators must be numbered 0, 1, 2, ...
template <typename E>
struct EnumNames;

template <typename E>
constexpr std::string_view enumName(E value) {
    const auto& names = EnumNames<E>::values;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

// Case-sensitive lookup; the first name that matches wins.
template <typename E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

}  // namespace orvella
