#pragma once

// The rendered clip player's media tools: the shared media probe, ffmpeg for
// still frames and ffplay for the sound.

#include <chrono>

#include "application/preview/rendered_clip_media.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class FfmpegMediaProbe;

class FfmpegRenderedClipMedia final : public RenderedClipMedia {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{30000};

    // `probe` and `launcher` must outlive the media; `launcher` also every
    // sound it started.
    FfmpegRenderedClipMedia(ProcessLauncher& launcher, FfmpegExecutables executables,
                            FfmpegMediaProbe& probe,
                            std::chrono::milliseconds timeLimit = kTimeLimit);

    QFuture<Result<MediaMetadata>> probe(const QString& path) override;
    QFuture<QByteArray> stillFrame(const QString& path, double seconds) override;
    std::unique_ptr<RunningProgram> playSound(const QString& path, double seconds) override;

private:
    ProcessLauncher& launcher_;
    FfmpegExecutables executables_;
    FfmpegMediaProbe& probe_;
    std::chrono::milliseconds timeLimit_;
    ProcessRunner runner_;
};

}  // namespace orvella
