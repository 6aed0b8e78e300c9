#pragma once

// Turns JPEG bytes into a displayable image away from the UI thread, the way
// the previews need: one frame at a time per player, results back on the event
// loop through the future. A picture that cannot be decoded gives a null image.

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>

namespace orvella {

class FrameDecoder {
public:
    virtual ~FrameDecoder() = default;

    virtual QFuture<QImage> decode(const QByteArray& jpeg) = 0;
    // Reads the file too; the still frames of the editor come as files.
    virtual QFuture<QImage> decodeFile(const QString& path) = 0;
};

// Decodes on Qt's global thread pool, into 32-bit RGB (what JPEGs give but
// grey ones), which the screen paints without converting.
class PooledFrameDecoder final : public FrameDecoder {
public:
    QFuture<QImage> decode(const QByteArray& jpeg) override;
    QFuture<QImage> decodeFile(const QString& path) override;
};

}  // namespace orvella
