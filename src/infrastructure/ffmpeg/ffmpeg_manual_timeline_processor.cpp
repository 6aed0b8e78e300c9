/*
 * Carries a timeline export from job to running ffmpeg. render only creates a TimelineRun; its
 * beginRender checks the files, then waits for the processor's arguments and passes them to the
 * shared run base class. The arguments arrive as a future because a project with text must first
 * learn what ffmpeg supports.
 */
#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_processor.h"

#include <exception>

#include "application/async/ready_future.h"
#include "domain/rendering/render_length.h"
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"
#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_command_builder.h"
#include "infrastructure/ffmpeg/ffmpeg_render_run.h"
#include "infrastructure/ffmpeg/lut_folder.h"

namespace orvella {
namespace {

// Holds its own copy of the job, since the work goes on after render has returned, but only a
// reference to the processor, which must outlive it.
class TimelineRun final : public FfmpegRenderRun {
public:
    TimelineRun(ManualRenderJob job, const FfmpegManualTimelineProcessor& processor,
                ProcessLauncher& launcher, const Environment& environment)
        : FfmpegRenderRun(launcher, FfmpegExecutables(environment),
                          {.starting = "Starting timeline export.",
                           .progressing = "Exporting timeline.",
                           .completed = "Timeline export complete."}),
          job_(std::move(job)),
          processor_(processor) {}

private:
    // The checks run in order and the first that returns false ends the method before any
    // arguments are built.
    void beginRender() override {
        const ManualEditProject& project = job_.project;
        std::vector<std::string> inputs;
        for (const TimelineClip& clip : project.clips) {
            if (!clip.enabled || clip.type == TimelineClipType::text) {
                continue;
            }
            if (!expectFile(clip.path, "Media was not found: ")) {
                return;
            }
            inputs.push_back(clip.path);
        }
        // The comparison comes before the folder is made, so a clash leaves the disk untouched. It
        // matters because the layered command passes "-y", which overwrites the output without
        // asking.
        if (!expectOutputApartFrom(project.outputPath, inputs) ||
            !makeOutputFolder(project.outputPath)) {
            return;
        }
        await(processor_.arguments(job_), [this](const Result<FfmpegArguments>& arguments) {
            if (!arguments) {
                fail(arguments.message());
                return;
            }
            render(arguments.value(), RenderLength::ofTimeline(job_.project),
                   job_.project.outputPath);
        });
    }

    ManualRenderJob job_;
    const FfmpegManualTimelineProcessor& processor_;
};

}  // namespace

FfmpegManualTimelineProcessor::FfmpegManualTimelineProcessor(ProcessLauncher& launcher,
                                                             const Environment& environment,
                                                             FfmpegCapabilityCheck& capabilities,
                                                             const FontFileResolver& fonts)
    : launcher_(launcher), environment_(environment), capabilities_(capabilities), fonts_(fonts) {}

std::unique_ptr<RenderRun> FfmpegManualTimelineProcessor::render(const ManualRenderJob& job) {
    return std::make_unique<TimelineRun>(job, *this, launcher_, environment_);
}

// The job and the LUT folder are captured by value because the continuation may run after this
// call has returned; the fonts are captured by reference and must still exist then. The folder is
// looked up at the call, not when the capability answer arrives.
QFuture<Result<FfmpegArguments>> FfmpegManualTimelineProcessor::arguments(
    const ManualRenderJob& job) const {
    // An exception would be lost inside a continuation and the run would never end.
    auto build = [job, lutFolder = LutFolder::find(environment_).toStdString(),
                  &fonts = fonts_](const FfmpegCapabilities& capabilities) {
        try {
            return Result<FfmpegArguments>(
                FfmpegManualTimelineCommandBuilder(lutFolder, fonts, capabilities).build(job));
        } catch (const std::exception& error) {
            // The message travels as a failed result, which beginRender hands to fail().
            return Result<FfmpegArguments>::failure(error.what());
        }
    };
    // Only text depends on what ffmpeg supports; other projects need not ask.
    if (job.project.enabledTextClips().empty()) {
        // Built on the spot and returned as a finished future, so callers handle both cases alike.
        return readyFuture(build(FfmpegCapabilities::unknown()));
    }
    return capabilities_.capabilities().then(build);
}

}  // namespace orvella
