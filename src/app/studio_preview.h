#pragma once

// The previews' part of the composition root: the real services behind every
// preview (ffmpeg frame streams, the editor's still-frame cache, the rendered
// clip player's probe, still frames and sound, timers, the JPEG decoder),
// kept for as long as any preview exists.
//
// It also owns the studio's one cache folder (StudioCache): the still frames
// go there, and so does everything else the studio can make again (the
// editor's thumbnails and preview sound, analyses), each kind in a folder of
// its own under the one size cap.
//
// Every program a preview starts goes through the one launcher given, which
// in the studio is a QtProcessLauncher with tied children: they die with the
// studio even when the studio is killed, so no picture decodes on and no
// sound plays on after a crash.

#include "application/storage/studio_cache.h"
#include "application/system/environment.h"
#include "application/timing/timer_source.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/ffmpeg_frame_stream_launcher.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_rendered_clip_media.h"
#include "infrastructure/ffmpeg/ffmpeg_still_frame_cache.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/shared/frame_decoder.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

class StudioPreview {
public:
    // `environment` locates the FFmpeg programs; it and `launcher` must
    // outlive this object.
    StudioPreview(const Environment& environment, ProcessLauncher& launcher);
    StudioPreview(const StudioPreview&) = delete;
    StudioPreview& operator=(const StudioPreview&) = delete;

    // The bundle every preview is built with; valid while this object lives.
    PreviewServices services();
    // The probe the previews use, for whoever else shares these previews:
    // one per-path cache instead of one per user.
    FfmpegMediaProbe& probe() { return probe_; }
    // The studio's cache, for every other kind of file it can make again.
    StudioCache& cache() { return cache_; }
    // Tells the cache of a new file; for the makers of cached files.
    PrivateTempFolder::Published cacheListener();

private:
    StudioCache cache_;
    FfmpegExecutables executables_;
    FfmpegMediaProbe probe_;
    FfmpegFrameStreamLauncher streams_;
    FfmpegStillFrameCache stillFrames_;
    FfmpegRenderedClipMedia media_;
    QtTimerSource timers_;
    PooledFrameDecoder decoder_;
};

}  // namespace orvella
