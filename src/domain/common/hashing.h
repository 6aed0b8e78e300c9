#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>

namespace orvella {

// Folds one more field into a running hash (the usual golden-ratio mix).
template <typename T>
void hashCombine(std::size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Records fold their own fields through hashValue().
template <typename T>
requires requires(const T& record) {
    { record.hashValue() } -> std::convertible_to<std::size_t>;
}
void hashCombine(std::size_t& seed, const T& record) {
    seed ^= record.hashValue() + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Reals that compare equal (0.0 and -0.0) must hash equally.
inline void hashCombine(std::size_t& seed, double value) {
    hashCombine<double>(seed, value == 0.0 ? 0.0 : value);
}

template <typename T>
void hashCombine(std::size_t& seed, const std::optional<T>& value) {
    hashCombine(seed, value.has_value());
    if (value) {
        hashCombine(seed, *value);
    }
}

template <typename... Fields>
std::size_t hashFields(const Fields&... fields) {
    std::size_t seed = 0;
    (hashCombine(seed, fields), ...);
    return seed;
}

}  // namespace orvella
