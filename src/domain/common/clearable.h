#pragma once

// Changes to the fields of a value record, as its copyWith(Changes) takes them.
//
// A field that always has a value changes through std::optional<T>: empty
// leaves it, a value replaces it. A field that may be absent (std::optional<T>
// in the record) changes through Clearable<T>, which has three states:
//
//     .thumbnailPath = "/tmp/a.jpg"       set it
//     .thumbnailPath = kClear             make it absent
//     (not named, or = {})                leave it as it is
//     .thumbnailPath = setOrClear(value)  set it to an optional: absent clears
//
// std::nullopt does not convert to a Clearable, so "leave" and "clear" cannot be
// mixed up the way they can with std::optional<std::optional<T>>.

#include <concepts>
#include <optional>
#include <utility>

namespace orvella {

struct ClearTag {
    explicit constexpr ClearTag(int) {}
};

// Makes an optional field absent: `.lutId = kClear`.
inline constexpr ClearTag kClear{0};

template <typename T>
class Clearable {
public:
    constexpr Clearable() = default;
    constexpr Clearable(ClearTag) : change_(std::in_place) {}
    template <typename U>
    requires std::convertible_to<U, T>
    constexpr Clearable(U&& value) : change_(std::in_place, std::forward<U>(value)) {}

    // The field's value after the change.
    std::optional<T> appliedTo(const std::optional<T>& current) const {
        return change_ ? *change_ : current;
    }

private:
    std::optional<std::optional<T>> change_;  // empty: leave; holding empty: clear
};

// Sets an optional field to exactly `value`, clearing it when `value` is empty.
template <typename T>
Clearable<T> setOrClear(std::optional<T> value) {
    if (value) {
        return Clearable<T>(std::move(*value));
    }
    return kClear;
}

// Applies one change to one field of a copy.
template <typename T>
void applyChange(T& field, const std::optional<T>& change) {
    if (change) {
        field = *change;
    }
}

template <typename T>
void applyChange(std::optional<T>& field, const Clearable<T>& change) {
    field = change.appliedTo(field);
}

}  // namespace orvella
