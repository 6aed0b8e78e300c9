// The batch loop: one job after another, the status line and progress of each
// event, and how a failure, a cancel or a run that ends without its final
// event stops it. Runs are scripted stand-ins the test drives by hand.

#include "application/shorts/shorts_batch_render.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include "application/export/create_shorts_export.h"
#include "support/job_recorder.h"
#include "testing/scripted_video_processor.h"

namespace orvella {
namespace {

// The test decides when each run reports, completes or ends, addressing it by its index in
// processor.runs. The batch reaches the processor only through the real export use case, so that
// use case's checks apply here too.
class ShortsBatchRenderTest : public ::testing::Test {
protected:
    // The suffix is added to the full file name, so a.mp4 gives /out/a.mp4_shorts.mp4. The batch
    // takes output paths as given, which is why the expected paths below keep both extensions.
    static std::vector<ShortsRenderJob> jobsFor(std::initializer_list<const char*> sources) {
        std::vector<ShortsRenderJob> jobs;
        for (const char* source : sources) {
            ShortsRenderJob job;
            job.asset.path = std::string("/videos/") + source;
            job.outputPath = "/out/" + std::string(source) + "_shorts.mp4";
            jobs.push_back(job);
        }
        return jobs;
    }

    // Lets the batch start: it renders its first job.
    void started() {
        // Construction only schedules the first job, so the event loop has to turn before a run
        // exists. A failed ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(test::waitUntil([&] { return !processor.runs.empty(); }));
    }

    // Completes the current job with its output.
    void complete(std::size_t index) { processor.complete(index); }

    ScriptedVideoProcessor processor;
    // Built from processor, so it has to be declared after it.
    CreateShortsExport exporter{processor};
};

TEST_F(ShortsBatchRenderTest, ABatchRunsItsJobsInOrderWithNumberedStatusLines) {
    ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mov"}));
    std::vector<int> completedIndexes;
    test::JobRecord<RenderProgress> record;
    // Followed before the event loop turns, so that the opening "Queued" event is recorded as
    // well.
    test::follow(batch, record);
    QObject::connect(&batch, &ShortsBatchRender::jobCompleted,
                     [&](int index, const QString&) { completedIndexes.push_back(index); });
    EXPECT_EQ(batch.statusMessage(), "Queued 2 videos.");
    EXPECT_TRUE(processor.runs.empty()) << "nothing starts inside the constructor";

    started();
    EXPECT_FALSE(batch.isFinished());
    // The opening event carries the fraction 0.0 and is the only one so far, since the first run
    // has not reported anything yet.
    EXPECT_EQ(record.events, std::vector{RenderProgress::running("Queued 2 videos.", 0.0)});
    EXPECT_EQ(batch.progress(), 0.0);
    ASSERT_EQ(processor.runs.size(), 1u);  // strictly one at a time

    processor.runs[0]->send(RenderProgress::running("Rendering video.", 0.5));
    EXPECT_EQ(batch.statusMessage(), "1/2 a.mp4: Rendering video.");
    // Each job owns an equal share of the whole: (0 finished + 0.5) / 2 = 0.25.
    EXPECT_EQ(batch.progress(), 0.25);
    complete(0);
    // The second run exists as soon as complete() returns, with no wait in between: finishing one
    // job starts the next directly.
    ASSERT_EQ(processor.runs.size(), 2u);
    EXPECT_EQ(batch.lastRenderedPath(), "/out/a.mp4_shorts.mp4");

    processor.runs[1]->send(RenderProgress::running("Rendering video.", std::nullopt));
    EXPECT_EQ(batch.statusMessage(), "2/2 b.mov: Rendering video.");
    // A run that gives no fraction leaves the batch without one too, instead of showing the share
    // already finished.
    EXPECT_FALSE(batch.progress());
    processor.runs[1]->send(RenderProgress::running("Rendering video.", 0.5));
    // One finished job plus half of the second: (1 + 0.5) / 2 = 0.75.
    EXPECT_EQ(batch.progress(), 0.75);
    complete(1);

    EXPECT_TRUE(batch.isFinished());
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::completed);
    EXPECT_EQ(batch.statusMessage(), "Rendered 2 videos.");
    EXPECT_EQ(batch.progress(), 1.0);
    EXPECT_EQ(batch.completedCount(), 2);
    EXPECT_EQ(batch.lastRenderedPath(), "/out/b.mov_shorts.mp4");
    EXPECT_EQ(completedIndexes, (std::vector<int>{0, 1}));
    // Only the end of the last job produces a final event, and it names the last output. The end
    // of the first job must not look like the end of the batch.
    EXPECT_EQ(record.finalEvents(), std::vector{RenderProgress::completed(
                                        "Rendered 2 videos.", "/out/b.mov_shorts.mp4")});
    // The last run's own completion is passed on as a running event at 1.0, and the batch's final
    // event follows it.
    EXPECT_EQ(record.events.at(record.events.size() - 2),
              RenderProgress::running("2/2 b.mov: Render complete.", 1.0));
    // Lets anything still queued arrive, so that a second ending would be counted.
    test::drainEvents();
    EXPECT_EQ(record.endings, 1);
}

TEST_F(ShortsBatchRenderTest, OneVideoShowsTheRunsOwnMessages) {
    ShortsBatchRender batch(exporter, jobsFor({"solo.mp4"}));
    started();
    // With a single job there is no "1/1 solo.mp4:" prefix and no count: the run's messages appear
    // unchanged, down to "Render complete." in place of "Rendered 1 videos."
    EXPECT_EQ(batch.statusMessage(), "Queued");
    processor.runs[0]->send(RenderProgress::running("Starting FFmpeg render.", 0.0));
    EXPECT_EQ(batch.statusMessage(), "Starting FFmpeg render.");
    complete(0);
    EXPECT_EQ(batch.statusMessage(), "Render complete.");
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::completed);
    test::drainEvents();
}

TEST_F(ShortsBatchRenderTest, TheFirstJobThatDoesNotCompleteStopsTheBatch) {
    struct Case {
        // Printed with failed checks, since both cases run through the same loop.
        const char* name;
        std::optional<RenderProgress> lastEvent;  // none: the run just ends
        std::string status;
    };
    const Case cases[] = {
        {"a failure", RenderProgress::failed("FFmpeg exited without details."),
         "FFmpeg exited without details."},
        {"a run that ends without saying how", std::nullopt,
         "Render ended before reporting completion."},
    };
    for (const Case& c : cases) {
        // The processor outlives each pass. Without clearing, runs[1] would still be a run of the
        // previous batch, and started() would return before the new batch had begun.
        processor.runs.clear();
        processor.jobs.clear();
        ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mp4", "c.mp4"}));
        test::JobRecord<RenderProgress> record;
        test::follow(batch, record);
        started();
        complete(0);
        // The first case reports a failure and then ends; the second only ends, and the batch has
        // to supply the failure text itself.
        if (c.lastEvent) {
            processor.runs[1]->send(*c.lastEvent);
        }
        processor.runs[1]->end();
        EXPECT_EQ(processor.runs.size(), 2u) << c.name;  // the third never starts
        EXPECT_TRUE(batch.isFinished()) << c.name;
        // Exactly one final event in both cases: the end that follows a reported failure must not
        // add another.
        EXPECT_EQ(record.finalEvents(), std::vector{RenderProgress::failed(c.status)}) << c.name;
        EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::failed) << c.name;
        EXPECT_EQ(batch.statusMessage(), c.status) << c.name;
        EXPECT_FALSE(batch.progress()) << c.name;
        // The job that completed before the failure still counts, and its output remains the last
        // rendered path.
        EXPECT_EQ(batch.completedCount(), 1) << c.name;
        EXPECT_EQ(batch.lastRenderedPath(), "/out/a.mp4_shorts.mp4") << c.name;
        test::drainEvents();
    }
}

TEST_F(ShortsBatchRenderTest, CancellingDuringTheSecondOfThreeStopsThere) {
    ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mp4", "c.mp4"}));
    test::JobRecord<RenderProgress> record;
    test::follow(batch, record);
    started();
    complete(0);
    processor.runs[1]->send(RenderProgress::running("Rendering video.", 0.4));
    // Taken just before the cancel, as the mark that the event count must not pass.
    const std::size_t heard = record.events.size();

    batch.cancel();
    batch.cancel();  // a second press changes nothing
    // Cancelling reaches the running job at once, and the status line changes in the same call,
    // before the ending has been waited for.
    EXPECT_TRUE(processor.runs[1]->isCancelled());
    EXPECT_EQ(batch.statusMessage(), "Render canceled.");
    EXPECT_FALSE(batch.progress());
    processor.runs[1]->send(RenderProgress::running("Rendering video.", 0.5));  // not heard
    ASSERT_TRUE(test::awaitEnd(record));

    EXPECT_EQ(processor.runs.size(), 2u);
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::canceled);
    // The batch keeps a canceled event for anyone who asks, although listeners are not sent one:
    // they learn of the cancel from the ending alone.
    EXPECT_EQ(batch.finalEvent(), RenderProgress::canceled("Render canceled."));
    EXPECT_EQ(batch.statusMessage(), "Render canceled.");
    EXPECT_EQ(batch.completedCount(), 1);
    EXPECT_EQ(record.events.size(), heard) << "no event after the cancel";
    test::drainEvents();
    EXPECT_EQ(record.endings, 1);
}

TEST_F(ShortsBatchRenderTest, CancellingWhenAJobHasJustCompletedStartsNoOther) {
    ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mp4"}));
    // The slot runs inside the completion of the first job, before the second is started. The
    // batch therefore has to look for a cancel again after emitting jobCompleted, or b.mp4 would
    // still begin.
    QObject::connect(&batch, &ShortsBatchRender::jobCompleted, [&] { batch.cancel(); });
    test::JobRecord<RenderProgress> record;
    test::follow(batch, record);
    started();
    complete(0);
    ASSERT_TRUE(test::awaitEnd(record));
    EXPECT_EQ(processor.runs.size(), 1u);
    // The first job's completion is not a final event of the batch, and the cancel sends none
    // either.
    EXPECT_TRUE(record.finalEvents().empty());
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::canceled);
    EXPECT_EQ(batch.statusMessage(), "Render canceled.");
    // The job was finished before the cancel, so it is counted.
    EXPECT_EQ(batch.completedCount(), 1);
    test::drainEvents();
}

TEST_F(ShortsBatchRenderTest, StoppedBeforeItStartsOrDestroyedWhileAJobRuns) {
    {
        ShortsBatchRender batch(exporter, jobsFor({"a.mp4"}));
        test::JobRecord<RenderProgress> record;
        test::follow(batch, record);
        // The event loop has not turned since construction, so the scheduled start is still
        // pending and must come to nothing.
        batch.cancel();
        ASSERT_TRUE(test::awaitEnd(record));
        EXPECT_TRUE(record.events.empty());
        EXPECT_TRUE(processor.runs.empty()) << "nothing starts after a cancel";
    }
    test::JobRecord<RenderProgress> record;
    // Held by pointer so the test can destroy the batch in the middle of a run.
    auto batch = std::make_unique<ShortsBatchRender>(exporter, jobsFor({"a.mp4", "b.mp4"}));
    test::follow(*batch, record);
    started();
    processor.runs[0]->send(RenderProgress::running("Rendering video.", 0.4));
    batch.reset();
    // The entry turns null when the run object is destroyed, which shows that the batch does not
    // leave its run behind.
    EXPECT_TRUE(processor.runs[0].isNull()) << "the running job goes with the batch";
    test::drainEvents();
    // Destruction is not an ending: followers hear nothing, even after the queued events have been
    // delivered.
    EXPECT_EQ(record.endings, 0);
    EXPECT_EQ(processor.runs.size(), 1u);
}

TEST_F(ShortsBatchRenderTest, AnEmptyBatchFailsAtOnce) {
    ShortsBatchRender batch(exporter, {});
    test::JobRecord<RenderProgress> record;
    test::follow(batch, record);
    ASSERT_TRUE(test::awaitEnd(record));
    // The failure is the only event, so an empty batch does not announce "Queued 0 videos." first.
    EXPECT_EQ(record.events,
              std::vector{RenderProgress::failed("Choose at least one source video.")});
}

TEST_F(ShortsBatchRenderTest, AnInvalidJobFailsThroughTheUseCaseWithoutReachingTheProcessor) {
    std::vector<ShortsRenderJob> jobs = jobsFor({"a.mp4"});
    // The end, 2, lies before the start, 4. The export use case turns this down before it asks the
    // processor for a run.
    jobs[0].trimStartSeconds = 4;
    jobs[0].trimEndSeconds = 2;
    ShortsBatchRender batch(exporter, jobs);
    // started() would not work here, because it waits for a run and none is ever created.
    ASSERT_TRUE(test::waitUntil([&] { return batch.isFinished(); }));
    EXPECT_TRUE(processor.runs.empty());
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::failed);
    EXPECT_EQ(batch.statusMessage(), "Trim end must be greater than trim start.");
    test::drainEvents();
}

}  // namespace
}  // namespace orvella
