/*
 * Builds real files in a temporary folder and checks that a path is sorted as present, missing or,
 * on Unix once permissions are taken away, unreadable.
 */
#include "presentation/publishing/rendered_file_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orvella {
namespace {

TEST(RenderedFileCheckTest, OnlyAFileThatOpensCanBePublished) {
    QTemporaryDir folder;
    const QString video = folder.filePath("-odd name 'é'.mp4");
    QFile file(video);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("v");
    file.close();

    struct Case {
        QString path;
        RenderedFileCheck expected;
    };
    // Missing also covers a folder, a path that runs through a file as if it were a folder, and a
    // path of spaces alone.
    const std::vector<Case> cases = {
        {video, RenderedFileCheck::present},
        {folder.filePath("gone.mp4"), RenderedFileCheck::missing},
        {folder.path(), RenderedFileCheck::missing},
        {video + "/inside.mp4", RenderedFileCheck::missing},
        {"  ", RenderedFileCheck::missing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkRenderedFile(c.path), c.expected) << c.path.toStdString();
    }
}

#ifdef Q_OS_UNIX
TEST(RenderedFileCheckTest, AFileOrFolderWithoutReadPermissionIsUnreadable) {
    // Root opens files whatever their mode bits say, so neither path would come out unreadable.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold for root";
    }
    QTemporaryDir folder;
    const QString locked = folder.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString inside = locked + "/clip.mp4";
    const QString closed = folder.filePath("closed.mp4");
    for (const QString& path : {inside, closed}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(closed, QFileDevice::WriteOwner);
    // Without the execute bit the folder cannot be searched, so the clip inside is out of reach
    // though its own permissions are untouched.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    EXPECT_EQ(checkRenderedFile(closed), RenderedFileCheck::unreadable);
    EXPECT_EQ(checkRenderedFile(inside), RenderedFileCheck::unreadable);
    // Access must return before the temporary folder goes out of scope, or its clean-up could not
    // delete the clip.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
#endif

}  // namespace
}  // namespace orvella
