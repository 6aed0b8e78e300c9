#pragma once

// Starts ffmpeg for a frame stream, on a pipe whose reading can be paused
// (PipedOutputProcess), so a full frame queue holds ffmpeg back.

#include "application/preview/frame_stream_launcher.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"

namespace orvella {

class ProcessLauncher;

class FfmpegFrameStreamLauncher final : public FrameStreamLauncher {
public:
    // `launcher` must outlive every stream started here.
    FfmpegFrameStreamLauncher(ProcessLauncher& launcher, FfmpegExecutables executables)
        : launcher_(launcher), executables_(executables) {}

    std::unique_ptr<OutputStream> start(const FrameStreamRequest& request) override;

private:
    ProcessLauncher& launcher_;
    FfmpegExecutables executables_;
};

}  // namespace orvella
