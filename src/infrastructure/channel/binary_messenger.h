#pragma once

// Carries encoded messages between the two ends of named channels.
//
// Each side gets its own copy of the bytes and owns what it decodes; nothing is
// shared by reference. A message to a channel that has no handler is answered
// with the empty message, which method channels read as "not implemented".

#include <functional>
#include <string>

#include "infrastructure/channel/encodable_value.h"

namespace orvella {

class BinaryMessenger {
public:
    // Runs exactly once with the reply, after send() has returned.
    using ReplyCallback = std::function<void(ByteMessage reply)>;
    // Answers one message; returns the reply.
    using MessageHandler = std::function<ByteMessage(ByteMessage message)>;

    virtual ~BinaryMessenger() = default;

    virtual void send(const std::string& channel, ByteMessage message, ReplyCallback reply) = 0;
    // An empty handler removes the channel's handler.
    virtual void setMessageHandler(const std::string& channel, MessageHandler handler) = 0;
};

}  // namespace orvella
