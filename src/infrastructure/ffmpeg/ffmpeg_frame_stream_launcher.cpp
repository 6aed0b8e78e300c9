/*
 * Joins the tool lookup, the preview argument list and the piped process: each start resolves
 * ffmpeg again and hands the stream to the caller.
 */
#include "infrastructure/ffmpeg/ffmpeg_frame_stream_launcher.h"

#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"
#include "infrastructure/process/piped_output_process.h"

namespace orvella {

std::unique_ptr<OutputStream> FfmpegFrameStreamLauncher::start(const FrameStreamRequest& request) {
    return PipedOutputProcess::start(launcher_, executables_.ffmpeg(),
                                     FfmpegPreviewArguments::frameStream(request));
}

}  // namespace orvella
