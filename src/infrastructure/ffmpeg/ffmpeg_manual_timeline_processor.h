#pragma once

// Runs Custom Timeline exports through ffmpeg.
//
// A run: checks that ffmpeg and ffprobe start; checks that the file of every
// enabled clip that is not text exists ("Media was not found: " + path); that
// the output is none of them; creates the output folder; asks ffmpeg what
// drawtext supports when the project draws text; builds the arguments with the
// LUT folder found at that moment; then reports "Starting timeline export.",
// "Exporting timeline." with the fraction of the project's length written, and
// "Timeline export complete." or the last lines of ffmpeg's error output.

#include <memory>

#include <QFuture>

#include "application/export/manual_timeline_processor.h"
#include "domain/common/result.h"
#include "infrastructure/ffmpeg/ffmpeg_arguments.h"

namespace orvella {

class Environment;
class FfmpegCapabilityCheck;
class FontFileResolver;
class ProcessLauncher;

class FfmpegManualTimelineProcessor final : public ManualTimelineProcessor {
public:
    // Everything given must outlive the processor and its runs.
    FfmpegManualTimelineProcessor(ProcessLauncher& launcher, const Environment& environment,
                                  FfmpegCapabilityCheck& capabilities,
                                  const FontFileResolver& fonts);

    std::unique_ptr<RenderRun> render(const ManualRenderJob& job) override;

    // The ffmpeg arguments a render of `job` (one that passed validate()) runs:
    // built with the LUT folder found now and, when the project draws text,
    // what the installed ffmpeg's drawtext supports. A job the builder
    // cannot write gives the builder's complaint instead.
    QFuture<Result<FfmpegArguments>> arguments(const ManualRenderJob& job) const;

private:
    ProcessLauncher& launcher_;
    const Environment& environment_;
    FfmpegCapabilityCheck& capabilities_;
    const FontFileResolver& fonts_;
};

}  // namespace orvella
