#pragma once

// The in-process messenger between the host and the application: both live on
// the one UI thread, and every hop goes through the Qt event loop so that no
// side ever runs inside the other's call.
//
// A message is delivered to its handler from the event loop, after send() has
// returned; the reply is delivered to the sender the same way. Messages are
// answered one at a time in the order sent: while a handler runs a nested
// event loop (a modal file dialog), later messages wait for it to return.
// Replies still pending when the messenger is destroyed are dropped.

#include <deque>
#include <map>

#include <QObject>

#include "infrastructure/channel/binary_messenger.h"

namespace orvella {

class QueuedMessenger final : public QObject, public BinaryMessenger {
    Q_OBJECT

public:
    explicit QueuedMessenger(QObject* parent = nullptr);

    void send(const std::string& channel, ByteMessage message, ReplyCallback reply) override;
    void setMessageHandler(const std::string& channel, MessageHandler handler) override;

private:
    struct Pending {
        std::string channel;
        ByteMessage message;
        ReplyCallback reply;
    };

    void deliverPending();

    std::map<std::string, MessageHandler> handlers_;
    std::deque<Pending> pending_;
    bool delivering_ = false;
};

}  // namespace orvella
