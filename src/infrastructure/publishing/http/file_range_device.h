#pragma once

// A read-only window on part of a file, for sending one chunk of a video
// without holding the chunk in memory: the network reads it piece by piece.
// Several windows may share one open file; each seeks before it reads.

#include <memory>

#include <QFile>
#include <QIODevice>

namespace orvella {

class FileRangeDevice final : public QIODevice {
public:
    // Bytes offset .. offset + length - 1 of `file`, which must stay open.
    FileRangeDevice(std::shared_ptr<QFile> file, qint64 offset, qint64 length);

    bool isSequential() const override { return false; }
    qint64 size() const override { return length_; }
    bool seek(qint64 position) override;
    bool atEnd() const override { return cursor_ >= length_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<QFile> file_;
    qint64 offset_;
    qint64 length_;
    qint64 cursor_ = 0;
};

}  // namespace orvella
