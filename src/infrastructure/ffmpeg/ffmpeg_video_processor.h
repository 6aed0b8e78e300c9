#pragma once

// Runs Auto Render shorts through ffmpeg.
//
// A run: checks that ffmpeg and ffprobe start; that the source exists ("Source
// video was not found: "), and the uploaded audio when one is set ("Uploaded
// audio was not found: "); that the output is neither of them; creates the
// output folder; probes the source (a failed probe: "Could not read media
// metadata for " + path + "."); builds the arguments with what the probe
// found; then reports "Starting FFmpeg render.", "Rendering video." (with the
// fraction written when the length is known, without one otherwise) and
// "Render complete." or the last lines of ffmpeg's error output.

#include <cstdint>
#include <memory>
#include <optional>

#include <QFuture>

#include "application/export/video_processor.h"
#include "domain/common/result.h"
#include "infrastructure/ffmpeg/ffmpeg_arguments.h"

namespace orvella {

class Environment;
class FfmpegMediaProbe;
class ProcessLauncher;

class FfmpegVideoProcessor final : public VideoProcessor {
public:
    // Everything given must outlive the processor and its runs.
    FfmpegVideoProcessor(ProcessLauncher& launcher, const Environment& environment,
                         FfmpegMediaProbe& probe);

    std::unique_ptr<RenderRun> render(const ShortsRenderJob& job) override;

    // What a render of `job` (one that passed validate()) runs, and the
    // microseconds of output it writes when that is known: probes the
    // source, then builds with what the probe found. A failed probe gives
    // "Could not read media metadata for " + path + ".".
    struct Prepared {
        FfmpegArguments arguments;
        std::optional<std::int64_t> totalMicroseconds;
    };
    QFuture<Result<Prepared>> prepare(const ShortsRenderJob& job) const;

private:
    ProcessLauncher& launcher_;
    const Environment& environment_;
    FfmpegMediaProbe& probe_;
};

}  // namespace orvella
