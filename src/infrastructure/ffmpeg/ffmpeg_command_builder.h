#pragma once

// The ffmpeg run of one Auto Render job: the source split into a background
// copy that covers the canvas (blurred, darkened, re-saturated) and a
// full-width foreground band with its own contrast, saturation, gamma and
// sharpening, laid over it; optional motion smoothing; the source's own sound
// or a mix with an uploaded track.
//
// Pure: the result depends on the job and on what the runner learnt by
// probing the source, when it is given. With it, a source without sound is
// not asked for its sound, and the sound (the source's own, or a mix with an
// uploaded track) goes through the graph padded or cut to the picture's length
// (ffmpeg 5.1 ignores -shortest for graph outputs, so a song or a source sound
// longer than the picture would play on over the last frame). The picture's
// length is the trim window, ended early by the video stream's own end.

#include <optional>
#include <string>

#include "domain/rendering/media_metadata.h"
#include "domain/rendering/shorts_render_job.h"
#include "infrastructure/ffmpeg/ffmpeg_arguments.h"

namespace orvella {

class FfmpegCommandBuilder {
public:
    static FfmpegArguments build(const ShortsRenderJob& job,
                                 const std::optional<MediaMetadata>& source = std::nullopt);
    static std::string buildFilterGraph(const ShortsRenderJob& job,
                                        const std::optional<MediaMetadata>& source = std::nullopt);
};

}  // namespace orvella
