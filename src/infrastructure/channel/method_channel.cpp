/*
 * Carries method calls over a BinaryMessenger: invokeMethod encodes a call and decodes its reply,
 * and setMethodCallHandler wraps a handler with the opposite steps. Unreadable bytes become a
 * MethodError on both paths. The lambdas own the callbacks moved into them and do not capture the
 * channel, so they can outlive it, but the messenger is held by reference and must outlive the
 * channel's use.
 */
#include "infrastructure/channel/method_channel.h"

#include <utility>

#include "infrastructure/channel/standard_method_codec.h"

namespace orvella {

MethodChannel::MethodChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 ResponseCallback onResponse) const {
    messenger_.send(name_, StandardMethodCodec::encodeMethodCall({method, arguments}),
                    [onResponse = std::move(onResponse)](ByteMessage reply) {
                        // An empty reply decodes as MethodNotImplemented, not as a failure, so a
                        // channel without a handler does not end up as kMalformedReply.
                        auto response = StandardMethodCodec::decodeResponse(reply);
                        if (!response) {
                            onResponse(MethodError{kMalformedReply, std::nullopt,
                                                   EncodableValue(response.message())});
                            return;
                        }
                        onResponse(std::move(response).value());
                    });
}

void MethodChannel::setMethodCallHandler(CallHandler handler) const {
    // Wrapping an empty handler would produce a non-empty lambda, and the messenger would not see
    // a removal.
    if (!handler) {
        messenger_.setMessageHandler(name_, {});
        return;
    }
    messenger_.setMessageHandler(
        name_, [handler = std::move(handler)](ByteMessage message) -> ByteMessage {
            auto call = StandardMethodCodec::decodeMethodCall(message);
            if (!call) {
                return StandardMethodCodec::encodeResponse(
                    MethodError{kMalformedCall, "The method call could not be read.",
                                EncodableValue(call.message())});
            }
            return StandardMethodCodec::encodeResponse(handler(call.value()));
        });
}

}  // namespace orvella
