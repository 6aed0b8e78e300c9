#pragma once

// Renders that do nothing until the test says what they report: a
// VideoProcessor whose runs are scripted by hand, to drive batch loops and
// the workspace without ffmpeg.

#include <memory>
#include <vector>

#include <QPointer>

#include "application/export/render_run.h"
#include "application/export/video_processor.h"
#include "domain/rendering/shorts_render_job.h"

namespace orvella::test {

class ScriptedRun final : public RenderRun {
public:
    void say(const RenderProgress& event) { report(event); }
    void end() { finish(); }

private:
    void begin() override {}
};

class ScriptedProcessor final : public VideoProcessor {
public:
    std::unique_ptr<RenderRun> render(const ShortsRenderJob& job) override {
        auto run = std::make_unique<ScriptedRun>();
        runs.emplace_back(run.get());
        jobs.push_back(job);
        return run;
    }

    // Completes run `index` with its job's output.
    void complete(std::size_t index) {
        ScriptedRun* run = runs.at(index);
        run->say(RenderProgress::completed("Render complete.", jobs.at(index).outputPath));
        run->end();
    }
    void fail(std::size_t index, const std::string& message) {
        ScriptedRun* run = runs.at(index);
        run->say(RenderProgress::failed(message));
        run->end();
    }

    std::vector<QPointer<ScriptedRun>> runs;  // owned by whoever rendered; null once gone
    std::vector<ShortsRenderJob> jobs;
};

}  // namespace orvella::test
