#pragma once

// Following a running job in tests: every event it reported and how often it
// ended, with the lifecycle checked on the way (no event after the end, one
// end at most).

#include <chrono>
#include <memory>
#include <vector>

#include <QObject>

#include <gtest/gtest.h>

#include "domain/publishing/publish_progress.h"
#include "support/wait_until.h"

namespace orvella::test {

template <typename Event>
struct JobRecord {
    std::vector<Event> events;
    int endings = 0;

    bool ended() const { return endings > 0; }
    std::vector<Event> finalEvents() const {
        std::vector<Event> finals;
        for (const Event& event : events) {
            if (event.isFinal()) {
                finals.push_back(event);
            }
        }
        return finals;
    }
};

// A publish's record, with its events sorted by destination.
struct PublishRecord : JobRecord<PublishProgress> {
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

// Records `job` into `record`, which must outlive the job.
template <typename Job>
void follow(Job& job, JobRecord<typename Job::Event>& record) {
    QObject::connect(&job, &Job::progressed, [&record](const typename Job::Event& event) {
        EXPECT_FALSE(record.ended()) << "an event after the end";
        record.events.push_back(event);
    });
    QObject::connect(&job, &Job::finished, [&record] {
        EXPECT_FALSE(record.ended()) << "the job ended twice";
        ++record.endings;
    });
}

// Runs the event loop until the job has ended (false when it did not in time).
template <typename Event>
bool awaitEnd(const JobRecord<Event>& record, int limitMs = 60000) {
    return waitUntil([&record] { return record.ended(); }, limitMs);
}

// Records a publish until it ends; one still running after `limit` fails the
// test. The run is destroyed on return.
template <typename Run>
PublishRecord recordToEnd(std::unique_ptr<Run> run,
                          std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    PublishRecord record;
    follow(*run, record);
    EXPECT_TRUE(awaitEnd(record, int(limit.count()))) << "the publish did not end";
    return record;
}

}  // namespace orvella::test
