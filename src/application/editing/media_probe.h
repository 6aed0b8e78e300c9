#pragma once

// Reads a media file's length, frame rate, size and sound. The studio's probe
// (FfmpegMediaProbe) runs ffprobe once per path and keeps the answer.

#include <QFuture>
#include <QString>

#include "domain/common/result.h"
#include "domain/rendering/media_metadata.h"

namespace orvella {

class MediaProbe {
public:
    virtual ~MediaProbe() = default;

    // Fails with a sentence when the file cannot be read as media.
    virtual QFuture<Result<MediaMetadata>> probe(const QString& path) = 0;
};

}  // namespace orvella
