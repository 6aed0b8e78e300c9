#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace orvella {

// A failure that reaches the user as one sentence.
struct Error {
    std::string message;

    friend bool operator==(const Error&, const Error&) = default;
};

// The value of an operation that can fail, or the sentence saying why it failed.
// Used where the failure is an expected outcome (files, documents, processes);
// programming errors stay assertions.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
    Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

    static Result failure(std::string message) { return Result(Error{std::move(message)}); }

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        assert(ok());
        return std::get<T>(state_);
    }
    T&& value() && {
        assert(ok());
        return std::get<T>(std::move(state_));
    }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const {
        assert(!ok());
        return std::get<Error>(state_);
    }
    const std::string& message() const { return error().message; }

private:
    std::variant<T, Error> state_;
};

// Success without a value, or the sentence saying why it failed.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT

    static Result success() { return {}; }
    static Result failure(std::string message) { return Result(Error{std::move(message)}); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    const Error& error() const {
        assert(failed_);
        return error_;
    }
    const std::string& message() const { return error().message; }

private:
    Error error_;
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace orvella
