#pragma once

// Exact still frames of a timeline clip for the paused editor, kept as JPEG
// files so scrubbing back over a spot costs nothing. The cache outlives the
// studio; nothing is ever deleted from it.

#include <cstdint>

#include <QFuture>
#include <QString>

#include "domain/editing/timeline_clip.h"

namespace orvella {

class StillFrameCache {
public:
    virtual ~StillFrameCache() = default;

    // The name of frame `frameIndex` of `clip` under its current speed,
    // direction and trim: equal keys name the same picture.
    virtual QString keyFor(const TimelineClip& clip, std::int64_t frameIndex) const = 0;

    // The file holding the picture for `key`: the cached one when it exists,
    // else extracted from `mediaPath` first, seeking to `seekSeconds` (see
    // ClipSourcePosition::stillFrameSeekSeconds). An empty path when
    // there is no picture (the extraction failed).
    virtual QFuture<QString> frameFile(const QString& key, const QString& mediaPath,
                                       double seekSeconds) = 0;

    // Whether the picture for `key` is on disk already, so asking for it runs
    // nothing: a cheap look at one file.
    virtual bool holds(const QString& key) = 0;
};

}  // namespace orvella
