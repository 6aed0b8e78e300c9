/*
 * Renders one short by filling in the preparation step of the shared ffmpeg run. The run checks
 * its files and folder, waits for the processor to probe the source and build the arguments, and
 * then passes both the arguments and the expected length to the base class, which drives ffmpeg.
 * The run owns its copy of the job but borrows the processor. Failures while preparing travel as a
 * Result and end the run with their message.
 */
#include "infrastructure/ffmpeg/ffmpeg_video_processor.h"

#include <exception>

#include "domain/common/text.h"
#include "domain/rendering/render_length.h"
#include "infrastructure/ffmpeg/ffmpeg_command_builder.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_render_run.h"

namespace orvella {
namespace {

class ShortsRun final : public FfmpegRenderRun {
public:
    ShortsRun(ShortsRenderJob job, ProcessLauncher& launcher, const Environment& environment,
              const FfmpegVideoProcessor& processor)
        : FfmpegRenderRun(launcher, FfmpegExecutables(environment),
                          {.starting = "Starting FFmpeg render.",
                           .progressing = "Rendering video.",
                           .completed = "Render complete.",
                           .reportsUnknownProgress = true}),
          job_(std::move(job)),
          processor_(processor) {}

private:
    void beginRender() override {
        const std::string& source = job_.asset.path;
        // Collects each file ffmpeg will read, so that the output can be compared with all of them
        // below.
        std::vector<std::string> inputs = {source};
        if (!expectFile(source, "Source video was not found: ")) {
            return;
        }
        if (job_.hasOverlayAudio()) {
            // White space around the path is dropped before the check, so the file looked for is
            // the trimmed one.
            inputs.emplace_back(trimWhiteSpace(*job_.overlayAudioPath));
            if (!expectFile(inputs.back(), "Uploaded audio was not found: ")) {
                return;
            }
        }
        // The comparison comes first, so a rejected output path leaves no new folder behind. Both
        // calls have already failed the run when they return false, hence the bare return.
        if (!expectOutputApartFrom(job_.outputPath, inputs) || !makeOutputFolder(job_.outputPath)) {
            return;
        }
        // The answer comes later from the event loop; after a cancel in between, the lambda is not
        // run and ffmpeg is not started.
        await(processor_.prepare(job_),
              [this](const Result<FfmpegVideoProcessor::Prepared>& prepared) {
                  if (!prepared) {
                      fail(prepared.message());
                      return;
                  }
                  render(prepared->arguments, prepared->totalMicroseconds, job_.outputPath);
              });
    }

    ShortsRenderJob job_;
    const FfmpegVideoProcessor& processor_;
};

}  // namespace

FfmpegVideoProcessor::FfmpegVideoProcessor(ProcessLauncher& launcher,
                                           const Environment& environment, FfmpegMediaProbe& probe)
    : launcher_(launcher), environment_(environment), probe_(probe) {}

std::unique_ptr<RenderRun> FfmpegVideoProcessor::render(const ShortsRenderJob& job) {
    return std::make_unique<ShortsRun>(job, launcher_, environment_, *this);
}

QFuture<Result<FfmpegVideoProcessor::Prepared>> FfmpegVideoProcessor::prepare(
    const ShortsRenderJob& job) const {
    // The job is captured by value because the probe can finish after the caller's reference is
    // gone.
    return probe_.probe(QString::fromStdString(job.asset.path))
        .then([job](const Result<MediaMetadata>& metadata) -> Result<Prepared> {
            if (!metadata) {
                return Result<Prepared>::failure("Could not read media metadata for " +
                                                 job.asset.path + ".");
            }
            // Arguments and length come from the same metadata, so progress is measured against
            // what is rendered. An exception left uncaught would be stored in the future and
            // thrown at whoever reads it, instead of arriving as a failed Result.
            try {
                return Prepared{FfmpegCommandBuilder::build(job, *metadata),
                                RenderLength::ofShorts(job, *metadata)};
            } catch (const std::exception& error) {
                return Result<Prepared>::failure(error.what());
            }
        });
}

}  // namespace orvella
