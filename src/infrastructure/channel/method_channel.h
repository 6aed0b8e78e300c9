#pragma once

// A named channel of method calls over a BinaryMessenger, encoded with the
// StandardMethodCodec. Either end may call, and either may answer.

#include <functional>
#include <string>

#include "infrastructure/channel/binary_messenger.h"
#include "infrastructure/channel/method_call.h"

namespace orvella {

class MethodChannel {
public:
    // Runs exactly once with the other side's reply.
    using ResponseCallback = std::function<void(MethodResponse response)>;
    // Answers one call before returning.
    using CallHandler = std::function<MethodResponse(const MethodCall& call)>;

    // Error codes of replies this side makes up when the bytes cannot be read.
    static constexpr const char* kMalformedCall = "malformed_call";
    static constexpr const char* kMalformedReply = "malformed_reply";

    MethodChannel(BinaryMessenger& messenger, std::string name);

    // A reply that cannot be decoded arrives as the error "malformed_reply"
    // without a message (so callers show their own) and with the reason in
    // its details.
    void invokeMethod(const std::string& method, const EncodableValue& arguments,
                      ResponseCallback onResponse) const;

    // Calls that cannot be decoded are answered with the error
    // "malformed_call", the handler is not called. An empty handler removes it.
    void setMethodCallHandler(CallHandler handler) const;

private:
    BinaryMessenger& messenger_;
    std::string name_;
};

}  // namespace orvella
