// Letting go of a running job: from inside its own signals, before it began,
// and a job that ends inside its own cancel(); each ends once as its contract
// says and is deleted from the event loop.

#include "application/async/retire_job.h"

#include <memory>

#include <QPointer>

#include <gtest/gtest.h>

#include "application/export/render_run.h"
#include "support/job_recorder.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;

struct RunCounts {
    int begun = 0;
    int stops = 0;
};

// A render the test steps through by hand.
class SteppedRun final : public RenderRun {
public:
    explicit SteppedRun(RunCounts& counts, bool endsInsideCancel = false)
        : counts_(counts), endsInsideCancel_(endsInsideCancel) {}

    void say(double progress) { report(RenderProgress::running("Rendering.", progress)); }
    void complete() {
        report(RenderProgress::completed("Done.", "out.mp4"));
        finish();
    }

private:
    void begin() override { ++counts_.begun; }
    void stopWork() override {
        ++counts_.stops;
        if (endsInsideCancel_) {
            finish();
        } else {
            finishLater();
        }
    }

    RunCounts& counts_;
    bool endsInsideCancel_;
};

TEST(RetireJobTest, FromInsideTheJobsOwnSignals) {
    enum class When { onAnEvent, onFinished };
    const struct {
        const char* what;
        JobRetirement how;
        When when;
        int ownerHeard;  // events the owner heard
        int eventsSent;  // events anybody heard
        int stops;
    } cases[] = {
        // The cancel stops the events at once; the job still ends once.
        {"cancelled on an event", JobRetirement::cancel, When::onAnEvent, 1, 1, 1},
        // Handed off, it runs to its own end without the owner.
        {"handed off on an event", JobRetirement::handOff, When::onAnEvent, 1, 3, 0},
        // A job that has ended is not cancelled any more.
        {"cancelled on finished", JobRetirement::cancel, When::onFinished, 3, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunCounts counts;
        auto held = std::make_unique<SteppedRun>(counts);
        const QPointer<SteppedRun> job(held.get());
        test::JobRecord<RenderProgress> record;
        test::follow(*held, record);

        QObject owner;
        int ownerHeard = 0;
        int ownerEnded = 0;
        bool aliveAfterRetiring = false;
        const auto retire = [&] {
            retireJob(std::move(held), &owner, c.how);
            aliveAfterRetiring = !job.isNull();
        };
        QObject::connect(job, &RenderRun::progressed, &owner, [&](const RenderProgress&) {
            ++ownerHeard;
            if (c.when == When::onAnEvent) {
                retire();
            }
        });
        QObject::connect(job, &RunningJob::finished, &owner, [&] {
            ++ownerEnded;
            if (c.when == When::onFinished) {
                retire();
            }
        });

        drainEvents();
        ASSERT_EQ(counts.begun, 1);
        job->say(0.3);
        if (job) {
            job->say(0.6);
        }
        if (job) {
            job->complete();
        }
        EXPECT_TRUE(aliveAfterRetiring) << "deleted inside its own signal";
        drainEvents();

        EXPECT_TRUE(job.isNull()) << "the retired job was not deleted";
        EXPECT_EQ(ownerHeard, c.ownerHeard);
        EXPECT_EQ(ownerEnded, c.when == When::onFinished ? 1 : 0);
        EXPECT_EQ(static_cast<int>(record.events.size()), c.eventsSent);
        EXPECT_EQ(record.endings, 1);
        EXPECT_EQ(counts.stops, c.stops);
    }
}

TEST(RetireJobTest, CancelledBeforeItBeganOrEndingInsideItsCancel) {
    for (const bool endsInsideCancel : {false, true}) {
        SCOPED_TRACE(endsInsideCancel ? "ends inside cancel()" : "ends from the event loop");
        RunCounts counts;
        auto held = std::make_unique<SteppedRun>(counts, endsInsideCancel);
        const QPointer<SteppedRun> job(held.get());
        test::JobRecord<RenderProgress> record;
        test::follow(*held, record);

        retireJob(std::move(held), nullptr);
        drainEvents();

        EXPECT_TRUE(job.isNull()) << "the retired job was not deleted";
        EXPECT_EQ(counts.begun, 0);
        EXPECT_EQ(counts.stops, 1);
        EXPECT_TRUE(record.events.empty());
        EXPECT_EQ(record.endings, 1);
    }
}

}  // namespace
}  // namespace orvella
