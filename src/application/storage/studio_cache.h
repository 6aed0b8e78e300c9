#pragma once

// The studio's one cache folder and its one size cap. Every kind of file the
// studio can make again lives in a folder of its own below it (folder()):
// still frames, thumbnails, preview sound, silence analyses, waveform peaks.
//
//   added(file)  a new file is in place (whole: written under a ".part-"
//                name and renamed). Returns at once; the cache counts it on
//                its own thread and trims there when the count passes the cap.
//   trim()       on the cache's thread: deletes partial files (".part-*")
//                not written to for a day, then, while the folder holds more
//                than the cap, its oldest files (by time of last writing)
//                until it holds at most kTrimTarget of the cap, so the next
//                few files do not start another trim. Runs once when the
//                cache is made.
//
// Only regular files below the folder are deleted: links are neither
// followed nor deleted, and nothing outside the folder is looked at. A file
// that disappears or cannot be deleted meanwhile (another studio trimming, a
// file open on Windows) is passed over. The user's data folder is never
// touched: a cache folder that lies in it or holds it is not trimmed at all.
//
// The cache's thread is its own (never the event loop); destroying the cache
// waits for the work already asked for.

#include <chrono>
#include <optional>

#include <QDateTime>
#include <QFuture>
#include <QString>

#include "application/async/serial_worker.h"

namespace orvella {

// What one trim found and did.
struct CacheTrim {
    qint64 bytesBefore = 0;
    qint64 bytesAfter = 0;
    int filesRemoved = 0;
    // The folder overlaps the data folder: nothing was looked at.
    bool refused = false;
};

class StudioCache {
public:
    static constexpr qint64 kDefaultCap = qint64{2} * 1024 * 1024 * 1024;
    static constexpr double kTrimTarget = 0.9;
    static constexpr std::chrono::hours kPartialFileAge{24};

    // `root` is the cache folder (studioCacheFolder), `dataFolder` the one it
    // must never touch (studioDataFolder). Starts the first trim.
    StudioCache(QString root, QString dataFolder, qint64 cap = kDefaultCap);
    StudioCache(const StudioCache&) = delete;
    StudioCache& operator=(const StudioCache&) = delete;

    const QString& root() const { return root_; }
    qint64 cap() const { return cap_; }
    // The folder of one kind of file ("frames"); made by whoever writes there.
    QString folder(const QString& kind) const;

    // Thread-safe; a file outside the cache folder is ignored.
    void added(const QString& file);
    QFuture<CacheTrim> trim();

    // One trim of `root` on the calling thread, as of `now`.
    static CacheTrim trimFolder(const QString& root, const QString& dataFolder, qint64 cap,
                                const QDateTime& now);

private:
    CacheTrim trimNow();

    QString root_;
    QString dataFolder_;
    qint64 cap_;
    // What the folder holds, as far as the cache's thread knows; unknown until
    // the first trim has counted it. Touched only on that thread.
    std::optional<qint64> bytes_;
    SerialWorker worker_{QStringLiteral("StudioCache")};  // last: waits before the rest goes
};

}  // namespace orvella
