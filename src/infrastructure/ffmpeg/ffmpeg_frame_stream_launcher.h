#pragma once

// Starts ffmpeg for a frame stream, on a pipe whose reading can be paused
// (PipedOutputProcess), so a full frame queue holds ffmpeg back.

#include "application/preview/frame_stream_launcher.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"

namespace orvella {

class FfmpegFrameStreamLauncher final : public FrameStreamLauncher {
public:
    explicit FfmpegFrameStreamLauncher(FfmpegExecutables executables) : executables_(executables) {}

    std::unique_ptr<OutputStream> start(const FrameStreamRequest& request) override;

private:
    FfmpegExecutables executables_;
};

}  // namespace orvella
