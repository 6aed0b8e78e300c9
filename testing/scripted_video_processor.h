#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "application/export/video_processor.h"
#include "testing/scripted_render_run.h"

namespace orvella {

// A VideoProcessor whose renders are scripted by hand (ScriptedRenderRun),
// to drive batches and the Auto Render workflow without ffmpeg.
class ScriptedVideoProcessor final : public VideoProcessor {
public:
    std::unique_ptr<RenderRun> render(const ShortsRenderJob& job) override {
        auto run = std::make_unique<ScriptedRenderRun>();
        runs.emplace_back(run.get());
        jobs.push_back(job);
        return run;
    }

    // Ends run `index` completed, with its job's output.
    void complete(std::size_t index) {
        ScriptedRenderRun* run = runs.at(index);
        run->send(RenderProgress::completed("Render complete.", jobs.at(index).outputPath));
        run->end();
    }
    void fail(std::size_t index, const std::string& message) {
        ScriptedRenderRun* run = runs.at(index);
        run->send(RenderProgress::failed(message));
        run->end();
    }

    std::vector<QPointer<ScriptedRenderRun>> runs;  // owned by whoever rendered; null once gone
    std::vector<ShortsRenderJob> jobs;
};

}  // namespace orvella
