#pragma once

// A call over a method channel and the three replies it can get.

#include <optional>
#include <string>
#include <variant>

#include "infrastructure/channel/encodable_value.h"

namespace orvella {

struct MethodCall {
    std::string method;
    EncodableValue arguments;

    friend bool operator==(const MethodCall&, const MethodCall&) = default;
};

struct MethodSuccess {
    EncodableValue result;

    friend bool operator==(const MethodSuccess&, const MethodSuccess&) = default;
};

// The receiving side could not do what was asked. `message` is meant for the
// user; `details` is whatever else helps a developer.
struct MethodError {
    std::string code;
    std::optional<std::string> message;
    EncodableValue details;

    friend bool operator==(const MethodError&, const MethodError&) = default;
};

// Nobody on the other side knows the method (or the channel).
struct MethodNotImplemented {
    friend bool operator==(const MethodNotImplemented&, const MethodNotImplemented&) = default;
};

using MethodResponse = std::variant<MethodSuccess, MethodError, MethodNotImplemented>;

}  // namespace orvella
