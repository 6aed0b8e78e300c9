#include "infrastructure/channel/queued_messenger.h"

#include <utility>

namespace orvella {

QueuedMessenger::QueuedMessenger(QObject* parent) : QObject(parent) {}

void QueuedMessenger::send(const std::string& channel, ByteMessage message, ReplyCallback reply) {
    pending_.push_back({channel, std::move(message), std::move(reply)});
    QMetaObject::invokeMethod(this, &QueuedMessenger::deliverPending, Qt::QueuedConnection);
}

void QueuedMessenger::setMessageHandler(const std::string& channel, MessageHandler handler) {
    if (handler) {
        handlers_[channel] = std::move(handler);
    } else {
        handlers_.erase(channel);
    }
}

void QueuedMessenger::deliverPending() {
    // A handler inside a nested event loop sees this run again; the outer run
    // carries on with the queue once that handler returns.
    if (delivering_) {
        return;
    }
    delivering_ = true;
    while (!pending_.empty()) {
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        ByteMessage reply;
        // Copied so that a handler may replace itself while it runs.
        auto found = handlers_.find(next.channel);
        if (found != handlers_.end()) {
            MessageHandler handler = found->second;
            reply = handler(std::move(next.message));
        }
        QMetaObject::invokeMethod(
            this,
            [callback = std::move(next.reply), reply = std::move(reply)]() mutable {
                if (callback) {
                    callback(std::move(reply));
                }
            },
            Qt::QueuedConnection);
    }
    delivering_ = false;
}

}  // namespace orvella
