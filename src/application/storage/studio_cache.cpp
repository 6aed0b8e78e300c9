/*
 * Keeps a folder tree of remakeable files below a byte cap. added() and trim() queue their work on
 * one worker, so the running count in bytes_ needs no lock. There trimNow() lets the static
 * trimFolder() recount the disk and delete, then stores the size it reports.
 */
#include "application/storage/studio_cache.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "application/storage/studio_cache_folder.h"

namespace orvella {
namespace {

const QString kPartialPrefix = QStringLiteral(".part-");

struct CachedFile {
    QString path;
    qint64 bytes = 0;
    QDateTime written;
    bool partial = false;
};

std::vector<CachedFile> listFiles(const QString& root) {
    std::vector<CachedFile> files;
    // NoSymLinks: a link is neither counted nor deleted, and QDirIterator never
    // descends into a linked folder without FollowSymlinks.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (!info.isFile() || info.isSymLink()) {
            continue;
        }
        files.push_back({.path = info.absoluteFilePath(),
                         .bytes = info.size(),
                         .written = info.lastModified(),
                         .partial = info.fileName().startsWith(kPartialPrefix)});
    }
    return files;
}

}  // namespace

StudioCache::StudioCache(QString root, QString dataFolder, qint64 cap)
    : root_(std::move(root)), dataFolder_(std::move(dataFolder)), cap_(cap) {
    trim();
}

QString StudioCache::folder(const QString& kind) const {
    return QDir::toNativeSeparators(QDir(root_).filePath(kind));
}

void StudioCache::added(const QString& file) {
    // Tested on the caller's thread, which is fine without a lock because root_ is not changed
    // after construction.
    if (!pathWithin(file, root_)) {
        return;
    }
    worker_.run<bool>([this, file] {
        // Without a count yet, the file is left to the full recount below. The sum is an estimate:
        // a file rewritten under the same name is added in full again, until a trim recounts from
        // disk.
        if (bytes_) {
            *bytes_ += std::max<qint64>(QFileInfo(file).size(), 0);
        }
        if (!bytes_ || *bytes_ > cap_) {
            trimNow();
        }
        return true;
    });
}

QFuture<CacheTrim> StudioCache::trim() {
    return worker_.run<CacheTrim>([this] { return trimNow(); });
}

CacheTrim StudioCache::trimNow() {
    const CacheTrim done = trimFolder(root_, dataFolder_, cap_, QDateTime::currentDateTimeUtc());
    // A refused trim measured nothing, so its zero must not become the count.
    if (!done.refused) {
        bytes_ = done.bytesAfter;
    }
    return done;
}

CacheTrim StudioCache::trimFolder(const QString& root, const QString& dataFolder, qint64 cap,
                                  const QDateTime& now) {
    CacheTrim trim;
    if (root.isEmpty() || pathWithin(root, dataFolder) || pathWithin(dataFolder, root)) {
        trim.refused = true;
        return trim;
    }
    std::vector<CachedFile> files = listFiles(root);
    const QDateTime partialCutoff = now.addSecs(-std::chrono::seconds(kPartialFileAge).count());
    for (const CachedFile& file : files) {
        trim.bytesBefore += file.bytes;
    }
    trim.bytesAfter = trim.bytesBefore;
    // On failure the size stays in bytesAfter and the answer is false, so the loop below goes on
    // to the next oldest file.
    auto remove = [&trim](CachedFile& file) {
        if (QFile::remove(file.path)) {
            trim.bytesAfter -= file.bytes;
            ++trim.filesRemoved;
            file.bytes = 0;
            return true;
        }
        return false;
    };
    // Leftovers of runs that were killed; a younger one may still be written.
    std::erase_if(files, [&](CachedFile& file) {
        return file.partial && file.written < partialCutoff && remove(file);
    });
    if (trim.bytesAfter <= cap) {
        return trim;
    }
    // Partial files that remain still count in bytesAfter but cannot be picked below, so finished
    // files make room for them.
    std::erase_if(files, [](const CachedFile& file) { return file.partial; });
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) {
        // The path breaks ties, so files with equal times go in a fixed order.
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    // With a cap of 1000 the target is 900: files of 400, 350 and 300 bytes, oldest first, hold
    // 1050, and deleting the first leaves 650, which ends the loop.
    const auto target = static_cast<qint64>(static_cast<double>(cap) * kTrimTarget);
    for (CachedFile& file : files) {
        if (trim.bytesAfter <= target) {
            break;
        }
        remove(file);
    }
    return trim;
}

}  // namespace orvella
