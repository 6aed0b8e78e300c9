/*
 * Serves a window of a shared file as a device of its own, with cursor_ counting from the window's
 * start. Unbuffered mode stops QIODevice from reading ahead.
 */
#include "infrastructure/publishing/http/file_range_device.h"

#include <algorithm>

namespace orvella {

FileRangeDevice::FileRangeDevice(std::shared_ptr<QFile> file, qint64 offset, qint64 length)
    : file_(std::move(file)), offset_(offset), length_(length) {
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool FileRangeDevice::seek(qint64 position) {
    if (position < 0 || position > length_ || !QIODevice::seek(position)) {
        return false;
    }
    cursor_ = position;
    return true;
}

qint64 FileRangeDevice::readData(char* data, qint64 maxSize) {
    // With length_ 100 and cursor_ 90, a request for 64 bytes is cut to 10. The next one finds
    // nothing left and returns -1, while a request for 0 bytes inside the window returns 0.
    const qint64 wanted = std::min(maxSize, length_ - cursor_);
    if (wanted <= 0) {
        return cursor_ >= length_ ? -1 : 0;
    }
    if (!file_->seek(offset_ + cursor_)) {
        setErrorString(file_->errorString());
        return -1;
    }
    const qint64 read = file_->read(data, wanted);
    if (read <= 0) {
        // The file ended before the window did: it shrank while being sent.
        setErrorString(read < 0 ? file_->errorString()
                                : QStringLiteral("The video file ended early."));
        return -1;
    }
    cursor_ += read;
    return read;
}

}  // namespace orvella
