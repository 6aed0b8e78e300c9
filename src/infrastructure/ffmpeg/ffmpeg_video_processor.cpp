#include "infrastructure/ffmpeg/ffmpeg_video_processor.h"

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
              FfmpegMediaProbe& probe)
        : FfmpegRenderRun(launcher, FfmpegExecutables(environment),
                          {.starting = "Starting FFmpeg render.",
                           .progressing = "Rendering video.",
                           .completed = "Render complete.",
                           .reportsUnknownProgress = true}),
          job_(std::move(job)),
          probe_(probe) {}

private:
    void begin() override {
        checkTools([this] { checkMedia(); });
    }

    void checkMedia() {
        const std::string& source = job_.asset.path;
        std::vector<std::string> inputs = {source};
        if (!expectFile(source, "Source video was not found: ")) {
            return;
        }
        if (job_.hasOverlayAudio()) {
            inputs.emplace_back(trimWhiteSpace(*job_.overlayAudioPath));
            if (!expectFile(inputs.back(), "Uploaded audio was not found: ")) {
                return;
            }
        }
        if (!expectOutputApartFrom(job_.outputPath, inputs) || !makeOutputFolder(job_.outputPath)) {
            return;
        }
        await(probe_.probe(QString::fromStdString(source)),
              [this](const Result<MediaMetadata>& metadata) { start(metadata); });
    }

    void start(const Result<MediaMetadata>& metadata) {
        if (!metadata) {
            fail("Could not read media metadata for " + job_.asset.path + ".");
            return;
        }
        render(FfmpegCommandBuilder::build(job_, *metadata),
               RenderLength::ofShorts(job_, *metadata), job_.outputPath);
    }

    ShortsRenderJob job_;
    FfmpegMediaProbe& probe_;
};

}  // namespace

FfmpegVideoProcessor::FfmpegVideoProcessor(ProcessLauncher& launcher,
                                           const Environment& environment, FfmpegMediaProbe& probe)
    : launcher_(launcher), environment_(environment), probe_(probe) {}

std::unique_ptr<RenderRun> FfmpegVideoProcessor::render(const ShortsRenderJob& job) {
    return std::make_unique<ShortsRun>(job, launcher_, environment_, probe_);
}

}  // namespace orvella
