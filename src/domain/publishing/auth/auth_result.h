#pragma once

// The outcome of a sign-in or token step. Two kinds of failure are kept apart
// because callers treat them differently: an OAuthException is shown exactly as
// it is, any other error (no network, a store that cannot be read, an answer
// that is not JSON) is replaced by the caller's own sentence.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "domain/common/result.h"
#include "domain/publishing/oauth_exception.h"

namespace orvella {

template <typename T>
class [[nodiscard]] AuthResult {
public:
    AuthResult(T value) : state_(std::move(value)) {}                   // NOLINT
    AuthResult(OAuthException failure) : state_(std::move(failure)) {}  // NOLINT
    AuthResult(Error failure) : state_(std::move(failure)) {}           // NOLINT

    static AuthResult oauth(std::string message) {
        return AuthResult(OAuthException{std::move(message)});
    }
    static AuthResult error(std::string message) { return AuthResult(Error{std::move(message)}); }

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    bool isOAuthException() const { return std::holds_alternative<OAuthException>(state_); }

    const T& value() const& {
        assert(ok());
        return std::get<T>(state_);
    }
    T&& value() && {
        assert(ok());
        return std::get<T>(std::move(state_));
    }
    const T* operator->() const { return &value(); }

    // The failure's sentence, of either kind.
    const std::string& message() const {
        assert(!ok());
        return isOAuthException() ? std::get<OAuthException>(state_).message
                                  : std::get<Error>(state_).message;
    }

    // The same failure for a result of another type.
    template <typename U>
    AuthResult<U> failure() const {
        assert(!ok());
        if (isOAuthException()) {
            return AuthResult<U>(std::get<OAuthException>(state_));
        }
        return AuthResult<U>(std::get<Error>(state_));
    }

private:
    std::variant<T, OAuthException, Error> state_;
};

// Success without a value.
using AuthStatus = AuthResult<std::monostate>;

}  // namespace orvella
