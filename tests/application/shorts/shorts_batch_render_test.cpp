// The batch loop: one job after another, the status line and progress of each
// event, and how a failure, a cancel or a run that ends without its final
// event stops it. Runs are scripted stand-ins the test drives by hand.

#include "application/shorts/shorts_batch_render.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "application/export/create_shorts_export.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// A run that does nothing until the test tells it what to report.
class ScriptedRun final : public RenderRun {
public:
    void cancel() override {
        cancelCalls++;
        if (markCancelled()) {
            finishLater();
        }
    }
    void say(const RenderProgress& event) { report(event); }
    void end() { finish(); }

    int cancelCalls = 0;
};

class ScriptedProcessor final : public VideoProcessor {
public:
    std::unique_ptr<RenderRun> render(const ShortsRenderJob& job) override {
        auto run = std::make_unique<ScriptedRun>();
        runs.push_back(run.get());
        jobs.push_back(job);
        return run;
    }

    std::vector<ScriptedRun*> runs;  // owned by the batch
    std::vector<ShortsRenderJob> jobs;
};

class ShortsBatchRenderTest : public ::testing::Test {
protected:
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

    // Completes the current job with its output.
    void complete(std::size_t index) {
        ScriptedRun* run = processor.runs.at(index);
        run->say(
            RenderProgress::completed("Render complete.", processor.jobs.at(index).outputPath));
        run->end();
    }

    ScriptedProcessor processor;
    CreateShortsExport exporter{processor};
};

TEST_F(ShortsBatchRenderTest, ABatchRunsItsJobsInOrderWithNumberedStatusLines) {
    ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mov"}));
    std::vector<int> completedIndexes;
    int finishedSignals = 0;
    QObject::connect(&batch, &ShortsBatchRender::jobCompleted,
                     [&](int index, const QString&) { completedIndexes.push_back(index); });
    QObject::connect(&batch, &ShortsBatchRender::finished, [&] { ++finishedSignals; });

    batch.start();
    EXPECT_TRUE(batch.isRunning());
    EXPECT_EQ(batch.statusMessage(), "Queued 2 videos.");
    EXPECT_EQ(batch.progress(), 0.0);
    ASSERT_EQ(processor.runs.size(), 1u);  // strictly one at a time

    processor.runs[0]->say(RenderProgress::running("Rendering video.", 0.5));
    EXPECT_EQ(batch.statusMessage(), "1/2 a.mp4: Rendering video.");
    EXPECT_EQ(batch.progress(), 0.25);
    complete(0);
    ASSERT_EQ(processor.runs.size(), 2u);
    EXPECT_EQ(batch.lastRenderedPath(), "/out/a.mp4_shorts.mp4");

    processor.runs[1]->say(RenderProgress::running("Rendering video.", std::nullopt));
    EXPECT_EQ(batch.statusMessage(), "2/2 b.mov: Rendering video.");
    EXPECT_FALSE(batch.progress());
    processor.runs[1]->say(RenderProgress::running("Rendering video.", 0.5));
    EXPECT_EQ(batch.progress(), 0.75);
    complete(1);

    EXPECT_FALSE(batch.isRunning());
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::completed);
    EXPECT_EQ(batch.statusMessage(), "Rendered 2 videos.");
    EXPECT_EQ(batch.progress(), 1.0);
    EXPECT_EQ(batch.completedCount(), 2);
    EXPECT_EQ(batch.lastRenderedPath(), "/out/b.mov_shorts.mp4");
    EXPECT_EQ(completedIndexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(finishedSignals, 1);
    test::drainEvents();
}

TEST_F(ShortsBatchRenderTest, OneVideoShowsTheRunsOwnMessages) {
    ShortsBatchRender batch(exporter, jobsFor({"solo.mp4"}));
    batch.start();
    EXPECT_EQ(batch.statusMessage(), "Queued");
    processor.runs[0]->say(RenderProgress::running("Starting FFmpeg render.", 0.0));
    EXPECT_EQ(batch.statusMessage(), "Starting FFmpeg render.");
    complete(0);
    EXPECT_EQ(batch.statusMessage(), "Render complete.");
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::completed);
    test::drainEvents();
}

TEST_F(ShortsBatchRenderTest, TheFirstJobThatDoesNotCompleteStopsTheBatch) {
    struct Case {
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
        processor.runs.clear();
        processor.jobs.clear();
        ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mp4", "c.mp4"}));
        batch.start();
        complete(0);
        if (c.lastEvent) {
            processor.runs[1]->say(*c.lastEvent);
        }
        processor.runs[1]->end();
        EXPECT_EQ(processor.runs.size(), 2u) << c.name;  // the third never starts
        EXPECT_FALSE(batch.isRunning()) << c.name;
        EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::failed) << c.name;
        EXPECT_EQ(batch.statusMessage(), c.status) << c.name;
        EXPECT_FALSE(batch.progress()) << c.name;
        EXPECT_EQ(batch.completedCount(), 1) << c.name;
        EXPECT_EQ(batch.lastRenderedPath(), "/out/a.mp4_shorts.mp4") << c.name;
        test::drainEvents();
    }
}

TEST_F(ShortsBatchRenderTest, CancellingDuringTheSecondOfThreeStopsThere) {
    ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mp4", "c.mp4"}));
    int finishedSignals = 0;
    QObject::connect(&batch, &ShortsBatchRender::finished, [&] { ++finishedSignals; });
    batch.start();
    complete(0);
    processor.runs[1]->say(RenderProgress::running("Rendering video.", 0.4));

    batch.cancel();
    batch.cancel();  // a second press changes nothing
    EXPECT_EQ(processor.runs[1]->cancelCalls, 1);
    EXPECT_EQ(batch.statusMessage(), "Render canceled.");
    EXPECT_FALSE(batch.progress());
    ASSERT_TRUE(test::waitUntil([&] { return finishedSignals == 1; }));

    EXPECT_EQ(processor.runs.size(), 2u);
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::canceled);
    EXPECT_EQ(batch.finalEvent(), RenderProgress::canceled("Render canceled."));
    EXPECT_EQ(batch.statusMessage(), "Render canceled.");
    EXPECT_EQ(batch.completedCount(), 1);
    EXPECT_FALSE(batch.isRunning());
    test::drainEvents();
    EXPECT_EQ(finishedSignals, 1);
}

TEST_F(ShortsBatchRenderTest, CancellingWhenAJobHasJustCompletedStartsNoOther) {
    ShortsBatchRender batch(exporter, jobsFor({"a.mp4", "b.mp4"}));
    QObject::connect(&batch, &ShortsBatchRender::jobCompleted, [&] { batch.cancel(); });
    batch.start();
    complete(0);
    EXPECT_EQ(processor.runs.size(), 1u);
    EXPECT_FALSE(batch.isRunning());
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::canceled);
    EXPECT_EQ(batch.statusMessage(), "Render canceled.");
    EXPECT_EQ(batch.completedCount(), 1);
    test::drainEvents();
}

TEST_F(ShortsBatchRenderTest, AnInvalidJobFailsThroughTheUseCaseWithoutReachingTheProcessor) {
    std::vector<ShortsRenderJob> jobs = jobsFor({"a.mp4"});
    jobs[0].trimStartSeconds = 4;
    jobs[0].trimEndSeconds = 2;
    ShortsBatchRender batch(exporter, jobs);
    batch.start();
    ASSERT_TRUE(test::waitUntil([&] { return !batch.isRunning(); }));
    EXPECT_TRUE(processor.runs.empty());
    EXPECT_EQ(batch.ending(), ShortsBatchRender::Ending::failed);
    EXPECT_EQ(batch.statusMessage(), "Trim end must be greater than trim start.");
    test::drainEvents();
}

}  // namespace
}  // namespace orvella
