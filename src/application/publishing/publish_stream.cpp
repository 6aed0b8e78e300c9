#include "application/publishing/publish_stream.h"

#include <QMetaObject>

namespace orvella {

PublishStream::PublishStream() = default;

void PublishStream::add(PublishProgress event) {
    if (isClosed()) {
        return;
    }
    pending_.push_back(std::move(event));
    scheduleDelivery();
}

void PublishStream::finish(Status outcome) {
    if (isClosed()) {
        return;
    }
    outcome_ = std::move(outcome);
    scheduleDelivery();
}

void PublishStream::cancel() {
    if (cancelled_) {
        return;
    }
    cancelled_ = true;
    pending_.clear();
    // The producers go now, so their requests stop at once; the stream itself
    // goes from the event loop, as the listener may be inside its signal.
    const QObjectList producers = children();
    for (QObject* producer : producers) {
        delete producer;
    }
    deleteLater();
}

void PublishStream::scheduleDelivery() {
    if (deliveryScheduled_) {
        return;
    }
    deliveryScheduled_ = true;
    QMetaObject::invokeMethod(this, &PublishStream::deliver, Qt::QueuedConnection);
}

void PublishStream::deliver() {
    deliveryScheduled_ = false;
    // A listener may cancel from inside a signal: check before each one.
    while (!pending_.empty() && !cancelled_) {
        const PublishProgress event = std::move(pending_.front());
        pending_.pop_front();
        emit progressed(event);
    }
    if (outcome_ && !cancelled_) {
        cancelled_ = true;  // nothing more after `ended`
        emit ended(*outcome_);
        deleteLater();
    }
}

}  // namespace orvella
