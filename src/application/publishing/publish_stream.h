#pragma once

// The events of a publish, for one listener.
//
// The producer adds events and closes the stream, normally or with an error;
// the listener receives them in order through `progressed` and then exactly
// one `ended`. Delivery always comes from the event loop, never from inside
// the producer's call, so a listener that connects right after the stream was
// handed out misses nothing.
//
// The stream owns itself: it is deleted once `ended` was delivered, or when
// the listener cancels it. Cancelling stops all signals at once and deletes the
// stream with its children, so a producer that should stop with the listener
// lives as a child of its stream; work that must go on unseen lives elsewhere.

#include <deque>
#include <optional>
#include <string>

#include <QObject>

#include "domain/common/result.h"
#include "domain/publishing/publish_progress.h"

namespace orvella {

class PublishStream : public QObject {
    Q_OBJECT

public:
    PublishStream();

    // Producer side. Both do nothing once the stream is closed or cancelled.
    void add(PublishProgress event);
    void close() { finish(Status()); }
    void closeWithError(std::string message) { finish(Status::failure(std::move(message))); }
    // True once closed or cancelled: nothing added now reaches the listener.
    bool isClosed() const { return outcome_.has_value() || cancelled_; }

    // Listener side: no further signals; the producers among the stream's
    // children are deleted at once and the stream itself soon after. Call it
    // from the listener, never from inside a producer.
    void cancel();

signals:
    void progressed(const orvella::PublishProgress& event);
    // Last of all, once: success, or the error that cut the stream short.
    void ended(const orvella::Status& outcome);

private:
    void finish(Status outcome);
    void scheduleDelivery();
    void deliver();

    std::deque<PublishProgress> pending_;
    std::optional<Status> outcome_;
    bool cancelled_ = false;
    bool deliveryScheduled_ = false;
};

}  // namespace orvella
