/*
 * Runs JPEG decoding as tasks on the global thread pool and hands each result back through a
 * future.
 */
#include "presentation/shared/frame_decoder.h"

#include <memory>
#include <utility>

#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

namespace orvella {
namespace {

template <typename Work>
QFuture<QImage> onPool(Work work) {
    // A QPromise can't be copied, so the task holds it through a shared pointer, which also keeps
    // it alive until the work is done.
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        QImage image = work();
        // A null image skips the conversion and is delivered as it is.
        if (!image.isNull() && image.format() != QImage::Format_RGB32) {
            image = std::move(image).convertToFormat(QImage::Format_RGB32);  // grey JPEGs
        }
        promise->addResult(std::move(image));
        promise->finish();
    });
    return future;
}

}  // namespace

QFuture<QImage> PooledFrameDecoder::decode(const QByteArray& jpeg) {
    // Captured by value, so the bytes outlive the caller's reference.
    return onPool([jpeg] { return QImage::fromData(jpeg, "JPG"); });
}

QFuture<QImage> PooledFrameDecoder::decodeFile(const QString& path) {
    return onPool([path] {
        QImageReader reader(path, "JPG");
        return reader.read();
    });
}

}  // namespace orvella
