#pragma once

// What the rendered clip player asks of the media tools: the file's metadata,
// one still frame as JPEG bytes, and its sound played from a position.

#include <memory>

#include <QByteArray>
#include <QFuture>
#include <QString>

#include "application/preview/running_program.h"
#include "domain/common/result.h"
#include "domain/rendering/media_metadata.h"

namespace orvella {

class RenderedClipMedia {
public:
    virtual ~RenderedClipMedia() = default;

    virtual QFuture<Result<MediaMetadata>> probe(const QString& path) = 0;

    // The frame at `seconds` as one JPEG, at most 1280 pixels wide; empty
    // when there is none.
    virtual QFuture<QByteArray> stillFrame(const QString& path, double seconds) = 0;

    // Plays the sound of `path` from `seconds` until the handle goes; null
    // when the player could not be started (the picture then plays silently).
    virtual std::unique_ptr<RunningProgram> playSound(const QString& path, double seconds) = 0;
};

}  // namespace orvella
