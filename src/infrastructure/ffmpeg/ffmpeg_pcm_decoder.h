#pragma once

// Decodes sound with ffmpeg into signed 16-bit little-endian samples on a
// pipe the studio owns (PipedOutputProcess), so a slow reader holds ffmpeg
// back instead of letting it fill memory. No filter of ffmpeg's decides
// anything here: it only decodes, mixes down and resamples.

#include <QStringList>

#include "application/media/pcm_decoder.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"

namespace orvella {

class ProcessLauncher;

class FfmpegPcmDecoder final : public PcmDecoder {
public:
    // `launcher` must outlive every run.
    FfmpegPcmDecoder(ProcessLauncher& launcher, FfmpegExecutables executables)
        : launcher_(launcher), executables_(executables) {}

    std::unique_ptr<PcmDecodeRun> decode(const PcmDecodeRequest& request,
                                         PcmDecodeRun::Sink sink) override;

    // ffmpeg's arguments for `request` (the program not included).
    static QStringList arguments(const PcmDecodeRequest& request);

private:
    ProcessLauncher& launcher_;
    FfmpegExecutables executables_;
};

}  // namespace orvella
