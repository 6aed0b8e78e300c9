// The lifecycle every job shares, on a job that waits for one answer and then
// ends; the kinds of job test their own work and cancel.

#include "application/async/running_job.h"

#include <QPromise>

#include <gtest/gtest.h>

#include "application/async/shared_promise.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// Counts its own begins, stops and endings, so a test can tell "never happened" from "happened
// twice". It finishes by itself only when the answer arrives; until then it stays running.
class WaitingJob final : public RunningJob {
public:
    explicit WaitingJob(QFuture<int> answer) : answer_(std::move(answer)) {
        // Connected while constructing, before the event loop can run begin(), so no ending goes
        // uncounted.
        connect(this, &RunningJob::finished, [this] { ++endings; });
    }

    int begun = 0;
    int stops = 0;
    int endings = 0;
    std::vector<int> heard;

private:
    void begin() override {
        ++begun;
        await(answer_, [this](int value) {
            heard.push_back(value);
            finish();
        });
    }
    void stopWork() override {
        ++stops;
        // This override only counts, so the end that the cancel test expects has to come from the
        // base stopWork().
        RunningJob::stopWork();
    }

    QFuture<int> answer_;
};

TEST(RunningJobTest, BeginsOnTheNextTurnAndEndsOnce) {
    SharedPromise<int> answer;
    WaitingJob job(answer.future());
    EXPECT_EQ(job.begun, 0) << "not inside the constructor";
    ASSERT_TRUE(test::waitUntil([&] { return job.begun == 1; }));
    answer.settle(7);
    ASSERT_TRUE(test::waitUntil([&] { return job.isFinished(); }));
    EXPECT_EQ(job.heard, std::vector{7});
    job.cancel();  // after the end: nothing
    test::drainEvents();
    EXPECT_EQ(job.endings, 1);
    EXPECT_EQ(job.stops, 0);
    EXPECT_FALSE(job.isCancelled());
}

TEST(RunningJobTest, ACancelStopsOnceAndDropsWhatArrivesLater) {
    for (const bool beforeBegin : {true, false}) {
        SharedPromise<int> answer;
        WaitingJob job(answer.future());
        if (!beforeBegin) {
            ASSERT_TRUE(test::waitUntil([&] { return job.begun == 1; }));
        }
        job.cancel();
        job.cancel();
        EXPECT_TRUE(job.isCancelled());
        EXPECT_EQ(job.endings, 0) << "finished() comes from the event loop";
        // Settled after the cancel, so that an empty `heard` shows a dropped answer and not one
        // that never came.
        answer.settle(7);
        test::drainEvents();
        // A job cancelled before its first turn never begins, yet it is still stopped once and
        // ends once.
        EXPECT_EQ(job.begun, beforeBegin ? 0 : 1);
        EXPECT_EQ(job.stops, 1);
        EXPECT_TRUE(job.heard.empty()) << "no continuation after a cancel";
        EXPECT_EQ(job.endings, 1);
    }
}

TEST(RunningJobTest, DestroyingItDropsTheWaitWithoutAnEnd) {
    SharedPromise<int> answer;
    int endings = 0;
    {
        WaitingJob job(answer.future());
        // Counted outside the job, whose own counters are destroyed with it.
        QObject::connect(&job, &RunningJob::finished, [&] { ++endings; });
        // Waits until begin() has run, so that the job is destroyed with its wait on the answer
        // already in place.
        ASSERT_TRUE(test::waitUntil([&] { return job.begun == 1; }));
    }
    answer.settle(7);
    test::drainEvents();
    EXPECT_EQ(endings, 0);
}

}  // namespace
}  // namespace orvella
