#include "application/storage/studio_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/file_test_support.h"
#include "support/future_test_support.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

const QDateTime kNow = QDateTime(QDate(2026, 3, 14), QTime(10, 0), Qt::UTC);

// A cache folder and a data folder beside it, in one temporary folder.
struct CacheFolders : ::testing::Test {
    QTemporaryDir base;
    QString cache = base.filePath("cache");
    QString data = base.filePath("data");

    // A file of `bytes` bytes last written `minutesAgo` before kNow.
    QString file(const QString& folder, const QString& name, int bytes, int minutesAgo) {
        const QString path = QDir(folder).filePath(name);
        test::writeFile(path, QByteArray(bytes, 'x'));
        QFile touched(path);
        EXPECT_TRUE(touched.open(QIODevice::ReadWrite));
        EXPECT_TRUE(touched.setFileTime(kNow.addSecs(-60LL * minutesAgo),
                                        QFileDevice::FileModificationTime));
        return path;
    }

    static bool exists(const QString& path) { return QFileInfo::exists(path); }
};

// Over the cap, the files written longest ago go first, until the folder
// holds at most kTrimTarget of the cap; every kind's folder counts.
TEST_F(CacheFolders, OverTheCapTheOldestFilesGoFirst) {
    const QString oldest = file(cache + "/frames", "a.jpg", 400, 50);
    const QString older = file(cache + "/thumbnails", "b.jpg", 400, 40);
    const QString old = file(cache + "/frames", "c.jpg", 400, 30);
    const QString recent = file(cache + "/preview_audio", "d.wav", 400, 20);
    const QString newest = file(cache + "/frames", "e.jpg", 400, 10);

    const CacheTrim trim = StudioCache::trimFolder(cache, data, 1500, kNow);
    EXPECT_EQ(trim.bytesBefore, 2000);
    EXPECT_EQ(trim.bytesAfter, 1200) << "down to 90 % of the cap, not just under it";
    EXPECT_EQ(trim.filesRemoved, 2);
    EXPECT_FALSE(exists(oldest));
    EXPECT_FALSE(exists(older));
    EXPECT_TRUE(exists(old));
    EXPECT_TRUE(exists(recent));
    EXPECT_TRUE(exists(newest));

    const CacheTrim again = StudioCache::trimFolder(cache, data, 1500, kNow);
    EXPECT_EQ(again.filesRemoved, 0) << "under the cap nothing goes";
}

// Partial files of killed runs go after a day, whatever the size; a younger
// one may still be written and is never taken for size.
TEST_F(CacheFolders, PartialFilesGoAfterADayAndOnlyThen) {
    const QString stale = file(cache + "/frames", ".part-1a2b.jpg", 10, 25 * 60);
    const QString writing = file(cache + "/frames", ".part-3c4d.jpg", 900, 1);
    const QString whole = file(cache + "/frames", "k.jpg", 100, 60);

    CacheTrim trim = StudioCache::trimFolder(cache, data, 1 << 20, kNow);
    EXPECT_FALSE(exists(stale));
    EXPECT_TRUE(exists(writing));
    EXPECT_TRUE(exists(whole));
    EXPECT_EQ(trim.filesRemoved, 1);

    trim = StudioCache::trimFolder(cache, data, 500, kNow);
    EXPECT_TRUE(exists(writing)) << "a partial file being written is not the oldest file";
    EXPECT_FALSE(exists(whole));
    EXPECT_EQ(trim.bytesAfter, 900);
}

// Only the cache's own files: a link is neither followed nor deleted, and a
// cache folder that overlaps the data folder is not trimmed at all.
TEST_F(CacheFolders, NothingOutsideTheCacheIsEverDeleted) {
    const QString library = file(data, "session.json", 5000, 600);
    const QString dataFolder = file(data + "/inner", "presets.json", 5000, 600);
    file(cache + "/frames", "own.jpg", 100, 1);
    ASSERT_TRUE(QFile::link(library, cache + "/frames/link.json"));
    ASSERT_TRUE(QFile::link(data + "/inner", cache + "/linked-folder"));

    const CacheTrim trim = StudioCache::trimFolder(cache, data, 10, kNow);
    EXPECT_EQ(trim.bytesBefore, 100) << "links are not counted";
    EXPECT_TRUE(exists(library));
    EXPECT_TRUE(exists(dataFolder));
    EXPECT_TRUE(QFileInfo(cache + "/frames/link.json").isSymLink());

    // The same folders the other way round, and a cache inside the data folder.
    const struct {
        QString root;
        QString dataFolder;
    } overlapping[] = {{data, data + "/inner"}, {data + "/inner", data}, {data, data}};
    for (const auto& c : overlapping) {
        const CacheTrim refused = StudioCache::trimFolder(c.root, c.dataFolder, 0, kNow);
        EXPECT_TRUE(refused.refused);
        EXPECT_EQ(refused.filesRemoved, 0);
    }
    EXPECT_TRUE(exists(library));
    EXPECT_TRUE(exists(dataFolder));
}

// The live cache trims at start and after each new file, on its own thread.
TEST_F(CacheFolders, TheCacheTrimsAtStartAndAfterEachNewFile) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    auto aged = [&](const QString& name, int bytes, int minutesAgo) {
        const QString path = file(cache + "/frames", name, bytes, 0);
        QFile touched(path);
        EXPECT_TRUE(touched.open(QIODevice::ReadWrite));
        EXPECT_TRUE(touched.setFileTime(now.addSecs(-60LL * minutesAgo),
                                        QFileDevice::FileModificationTime));
        return path;
    };
    const QString leftover = aged("a.jpg", 3000, 90);
    const QString kept = aged("b.jpg", 500, 80);

    StudioCache studioCache(cache, data, 1000);
    const CacheTrim first = test::awaitResult(studioCache.trim());
    EXPECT_FALSE(exists(leftover)) << "trimmed when the cache was made";
    EXPECT_TRUE(exists(kept));
    EXPECT_EQ(first.bytesAfter, 500);

    const QString next = aged("c.jpg", 400, 1);
    studioCache.added(next);
    EXPECT_EQ(test::awaitResult(studioCache.trim()).bytesAfter, 900);
    EXPECT_TRUE(exists(kept)) << "900 bytes is under the cap";

    const QString over = aged("d.jpg", 400, 0);
    studioCache.added(over);
    ASSERT_TRUE(test::waitUntil([&] { return !exists(kept); }));
    EXPECT_TRUE(exists(next));
    EXPECT_TRUE(exists(over));

    // A file outside the cache folder is not the cache's business.
    const QString elsewhere = file(data, "big.bin", 5000, 0);
    studioCache.added(elsewhere);
    EXPECT_EQ(test::awaitResult(studioCache.trim()).bytesAfter, 800);
    EXPECT_TRUE(exists(elsewhere));
}

}  // namespace
}  // namespace orvella
