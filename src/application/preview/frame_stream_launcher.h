#pragma once

// Starts the program that writes a frame stream (ffmpeg, in the studio) and
// hands back its output. Interfaces here, programs in infrastructure: the
// composition root passes the real launcher, tests a scripted one.

#include <memory>

#include "application/preview/frame_stream_request.h"
#include "application/preview/output_stream.h"

namespace orvella {

class FrameStreamLauncher {
public:
    virtual ~FrameStreamLauncher() = default;

    // Never null. A program that cannot be started reports outputEnded and
    // finished from the event loop, like one that ended at once.
    virtual std::unique_ptr<OutputStream> start(const FrameStreamRequest& request) = 0;
};

}  // namespace orvella
