#pragma once

#include <memory>
#include <vector>

#include <QPointer>

#include "application/export/manual_timeline_processor.h"
#include "testing/scripted_render_run.h"

namespace orvella {

// A ManualTimelineProcessor whose renders are scripted by hand
// (ScriptedRenderRun), to drive the editor's export without ffmpeg.
class ScriptedTimelineProcessor final : public ManualTimelineProcessor {
public:
    std::unique_ptr<RenderRun> render(const ManualRenderJob& job) override {
        jobs.push_back(job);
        auto run = std::make_unique<ScriptedRenderRun>();
        runs.emplace_back(run.get());
        return run;
    }
    ScriptedRenderRun* last() const { return runs.empty() ? nullptr : runs.back().data(); }

    std::vector<ManualRenderJob> jobs;
    std::vector<QPointer<ScriptedRenderRun>> runs;  // owned by whoever rendered; null once gone
};

}  // namespace orvella
