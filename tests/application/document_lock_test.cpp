/*
 * Exercises a lock that gives a document one holder at a time, backed by a lock file beside it.
 * acquire() waits up to the given time and returns either the lock or a message saying why not;
 * destroying the lock object lets go. The holder is in turn the same thread, a second thread, and
 * a plain QLockFile that plays another process.
 */
#include "application/storage/document_lock.h"

#include <chrono>
#include <thread>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace orvella {
namespace {

using std::chrono::milliseconds;

class DocumentLockTest : public ::testing::Test {
protected:
    QString path(const char* relative) const { return dir_.filePath(QString::fromUtf8(relative)); }

    QTemporaryDir dir_;
};

TEST_F(DocumentLockTest, OneHolderPerFileHoweverThePathIsSpelled) {
    auto first = DocumentLock::acquire(path("data/doc.json"), milliseconds(0));
    ASSERT_TRUE(first) << first.message();
    EXPECT_TRUE(QFileInfo::exists(path("data/doc.json.lock")));

    // The link gives the same folder a second name, which comparing path strings would not notice.
    // The document itself is never created, so the spellings have to match without it.
    ASSERT_TRUE(QFile::link(path("data"), path("link")));
    for (const char* spelling :
         {"data/doc.json", "data/./doc.json", "data/../data/doc.json", "link/doc.json"}) {
        const auto second = DocumentLock::acquire(path(spelling), milliseconds(20));
        ASSERT_FALSE(second) << spelling;
        EXPECT_NE(second.message().find("another save of it is still running"), std::string::npos)
            << second.message();
    }
    // Another document in the same folder is free.
    EXPECT_TRUE(DocumentLock::acquire(path("data/other.json"), milliseconds(0)));

    { const DocumentLock released = std::move(first).value(); }
    // Moving the lock into a scoped object ended its life at the closing brace, and the lock file
    // went with it.
    EXPECT_FALSE(QFileInfo::exists(path("data/doc.json.lock")));
    EXPECT_TRUE(DocumentLock::acquire(path("link/doc.json"), milliseconds(0)));
}

TEST_F(DocumentLockTest, AWaitingWriterGetsTheLockWhenTheHolderLetsGo) {
    auto held = DocumentLock::acquire(path("doc.json"), milliseconds(0));
    ASSERT_TRUE(held);
    // The lambda owns the lock and is mutable so that it can move it out; `dropped` releases it
    // after about 30 ms, well within the 10 seconds the main thread is ready to wait.
    std::thread releaser([lock = std::move(held).value()]() mutable {
        std::this_thread::sleep_for(milliseconds(30));
        const DocumentLock dropped = std::move(lock);
    });
    const auto waited = DocumentLock::acquire(path("doc.json"), milliseconds(10000));
    // Joined before the check, as destroying a thread that is still joinable ends the program.
    releaser.join();
    EXPECT_TRUE(waited) << waited.message();
}

TEST_F(DocumentLockTest, ALockFileOfAnotherProcessIsRespectedUnlessItsOwnerDied) {
    QLockFile other(path("doc.json.lock"));
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(DocumentLock::acquire(path("doc.json"), milliseconds(30)));
    QFile lockFile(path("doc.json.lock"));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
    // Read while the lock is held, because unlock() removes the file.
    const QByteArray content = lockFile.readAll();
    lockFile.close();
    other.unlock();

    // What a crashed process leaves: the same lock file, naming a process that
    // is gone (no process number gets this high).
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    // The first line of a QLockFile holds the process number. Only that is replaced; the rest,
    // with the host name, stays, since Qt checks for a dead owner only on the same host.
    lockFile.write("2147480000" + content.mid(content.indexOf('\n')));
    lockFile.close();
    const auto taken = DocumentLock::acquire(path("doc.json"), milliseconds(2000));
    EXPECT_TRUE(taken) << taken.message();
}

TEST_F(DocumentLockTest, CreatesTheFolderOrSaysWhyItCannot) {
    EXPECT_TRUE(DocumentLock::acquire(path("new/deeper/doc.json"), milliseconds(0)));
    EXPECT_TRUE(QFileInfo(path("new/deeper")).isDir());

    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto blocked = DocumentLock::acquire(path("blocker/doc.json"), milliseconds(0));
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.message().find("Could not create the folder"), std::string::npos)
        << blocked.message();
}

}  // namespace
}  // namespace orvella
