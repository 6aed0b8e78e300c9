#pragma once

// Listens to a PublishStream and keeps what it delivers, for assertions.

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>

#include <gtest/gtest.h>

#include "application/publishing/publish_stream.h"
#include "support/wait_until.h"

namespace orvella::test {

struct RecordedStream {
    std::vector<PublishProgress> events;
    std::optional<Status> outcome;  // set once the stream has ended

    bool ended() const { return outcome.has_value(); }
    // The events of one destination, in order.
    std::vector<PublishProgress> eventsFor(PublishTarget target) const {
        std::vector<PublishProgress> matching;
        for (const PublishProgress& event : events) {
            if (event.target == target) {
                matching.push_back(event);
            }
        }
        return matching;
    }
    std::vector<PublishJobStatus> statusesFor(PublishTarget target) const {
        std::vector<PublishJobStatus> statuses;
        for (const PublishProgress& event : eventsFor(target)) {
            statuses.push_back(event.status);
        }
        return statuses;
    }
};

// Starts recording at once; the record stays valid after the stream is gone.
inline std::shared_ptr<RecordedStream> record(PublishStream* stream) {
    auto recorded = std::make_shared<RecordedStream>();
    QObject::connect(stream, &PublishStream::progressed, stream,
                     [recorded](const PublishProgress& event) {
                         EXPECT_FALSE(recorded->ended()) << "an event after the end";
                         recorded->events.push_back(event);
                     });
    QObject::connect(stream, &PublishStream::ended, stream, [recorded](const Status& outcome) {
        EXPECT_FALSE(recorded->ended()) << "the stream ended twice";
        recorded->outcome = outcome;
    });
    return recorded;
}

// Records the stream until it ends; a stream still open after `limit` fails
// the test.
inline RecordedStream recordToEnd(PublishStream* stream,
                                  std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto recorded = record(stream);
    EXPECT_TRUE(waitUntil([&] { return recorded->ended(); }, int(limit.count())))
        << "the stream did not end";
    return *recorded;
}

}  // namespace orvella::test
