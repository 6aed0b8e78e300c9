/*
 * Loads, parses and replaces whole documents, turning each failure into a sentence that names the
 * path. read() and open() both go through readBytes(), but a missing file is a normal result for
 * read() and a failure for open(). write() encodes and hands over to writeBytes(). Nothing here
 * takes a lock or keeps state between calls, so callers that read, change and write one document
 * must serialise themselves.
 */
#include "application/storage/document_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvella {
namespace {

std::string describe(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace

// An absent file gives success with an empty optional, while an existing empty file gives an empty
// string; callers must keep the two apart.
Result<std::optional<std::string>> DocumentFile::readBytes(const QString& path,
                                                           std::size_t maxBytes) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::optional<std::string>{};
    }
    if (info.isDir()) {
        return Result<std::optional<std::string>>::failure("Could not read " + describe(path) +
                                                           ": it is a folder.");
    }
    // A file of exactly maxBytes is still accepted.
    if (static_cast<std::size_t>(info.size()) > maxBytes) {
        return Result<std::optional<std::string>>::failure(
            "Could not read " + describe(path) + ": the file is too large (" +
            describeByteCount(static_cast<std::size_t>(info.size())) + "; the limit is " +
            describeByteCount(maxBytes) + ").");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Result<std::optional<std::string>>::failure("Could not open " + describe(path) +
                                                           ": " + file.errorString().toStdString());
    }
    // A file that grows while it is read is read only a little past the limit,
    // which the parser then refuses.
    std::string bytes(static_cast<std::size_t>(info.size()), '\0');
    qint64 filled = 0;
    while (true) {
        // A full buffer does not prove the end of the file, so it grows and reads again. A
        // 100-byte file fills its 100 bytes, grows to 65,636, and the next read returns 0. A file
        // that reports size 0 grows before its first read. Growth stops once the buffer is past
        // maxBytes, so it holds at most maxBytes + 65,536 bytes.
        if (static_cast<std::size_t>(filled) == bytes.size()) {
            if (bytes.size() > maxBytes) {
                break;
            }
            bytes.resize(bytes.size() + 64 * 1024);
        }
        const qint64 got =
            file.read(bytes.data() + filled, static_cast<qint64>(bytes.size()) - filled);
        if (got < 0) {
            return Result<std::optional<std::string>>::failure(
                "Could not read " + describe(path) + ": " + file.errorString().toStdString());
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    // Cuts off the unused zero bytes, also when the file turned out shorter than its reported
    // size.
    bytes.resize(static_cast<std::size_t>(filled));
    return std::optional<std::string>(std::move(bytes));
}

// Fails only when the bytes cannot be read. A parse error still returns success, so callers check
// `exists` first and then `parsed`.
Result<DocumentFile::Decoded> DocumentFile::read(const QString& path,
                                                 const JsonDocumentLimits& limits) {
    auto bytes = readBytes(path, limits.maxBytes);
    if (!bytes) {
        return bytes.error();
    }
    Decoded result;
    if (!bytes.value()) {
        return result;
    }
    result.exists = true;
    // The text is moved into the parser, not copied; `bytes` must not be used afterwards.
    result.parsed = JsonTree::parse(std::move(*std::move(bytes).value()), limits);
    return result;
}

Result<JsonTree> DocumentFile::open(const QString& path, const JsonDocumentLimits& limits) {
    auto read = DocumentFile::read(path, limits);
    if (!read) {
        return read.error();
    }
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    if (!read->exists) {
        return Result<JsonTree>::failure("Could not open " + shown + ": the file does not exist.");
    }
    if (!read->parsed.ok()) {
        return Result<JsonTree>::failure("Could not open " + shown + ": " +
                                         read->parsed.error.message);
    }
    return std::move(read).value().parsed.tree;
}

Status DocumentFile::writeBytes(const QString& path, const std::string& bytes) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // mkpath() also succeeds when the folder already exists, so it can run on each save.
    if (!QDir().mkpath(folder)) {
        return Status::failure("Could not create the folder " + describe(folder) + ".");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Status::failure("Could not write " + describe(path) + ": " +
                               file.errorString().toStdString());
    }
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure, since committing it would replace the document with a
    // truncated one.
    if (file.write(bytes.data(), size) != size) {
        // The reason is copied before cancelWriting(), so the message keeps the write's own error.
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return Status::failure("Could not write " + describe(path) + ": " + reason);
    }
    // The target changes only here; the returns above leave the previous document in place.
    if (!file.commit()) {
        return Status::failure("Could not write " + describe(path) + ": " +
                               file.errorString().toStdString());
    }
    return Status::success();
}

Status DocumentFile::write(const QString& path, const Json& document) {
    return writeBytes(path, encodeJsonDocument(document));
}

Result<QString> DocumentFile::keepAside(const QString& path, const QDateTime& now) {
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString target = path + QStringLiteral(".corrupt-") + stamp;
    // If the stamped name is taken, "-2" is added, then "-3", until a name is free.
    // QFile::rename() does not overwrite, so a target that appears after this check makes the
    // rename fail.
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    }
    if (!QFile::rename(path, target)) {
        return Result<QString>::failure("Could not keep the unreadable " + describe(path) +
                                        " aside as " + describe(target) + ".");
    }
    return target;
}

}  // namespace orvella
