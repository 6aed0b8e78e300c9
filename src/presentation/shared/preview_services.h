#pragma once

// What the previews reach outside the widgets: ffmpeg frame streams, the
// editor's still-frame cache, the rendered clip player's media tools, timers
// and the JPEG decoder. The composition root builds the real ones (the
// Ffmpeg* classes of infrastructure, QtTimerSource, PooledFrameDecoder) and
// keeps them alive while any preview exists; the bundle holds references.

#include "application/preview/frame_stream_launcher.h"
#include "application/preview/rendered_clip_media.h"
#include "application/preview/still_frame_cache.h"
#include "application/timing/timer_source.h"
#include "presentation/shared/frame_decoder.h"

namespace orvella {

struct PreviewServices {
    FrameStreamLauncher& frameStreams;
    StillFrameCache& stillFrames;
    RenderedClipMedia& renderedClips;
    TimerSource& timers;
    FrameDecoder& decoder;
};

}  // namespace orvella
