/*
 * Checks where the ffmpeg tools are looked up, using files in temporary folders. The search goes
 * from the configured folder to the application folder, then to its ffmpeg subfolder, and ends
 * with the bare name, which leaves the lookup to the system. The files are empty, so what counts
 * is that a file exists, not that it runs.
 */
#include "infrastructure/ffmpeg/ffmpeg_executables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fake_tool_folder.h"
#include "support/file_test_support.h"

namespace orvella {
namespace {

void touch(const QString& path) {
    test::writeFile(path, {});
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

class FfmpegExecutablesTest : public ::testing::Test {
protected:
    // Builds the path with the platform's own file name, so the expectations hold with and without
    // an ".exe" suffix.
    QString tool(const QString& folder, const QString& base) const {
        return QDir(folder).filePath(FfmpegExecutables::fileName(base));
    }

    // Must stay the first member: the folder paths below are initialised from it.
    QTemporaryDir root;
    QString tools = root.filePath("Tools with space");
    QString emptyTools = root.filePath("empty");
    QString app = root.filePath("app");
};

// Both folders hold the tool, so the order of the search alone decides.
TEST_F(FfmpegExecutablesTest, ToolFolderSettingComesFirstAndIsTrimmed) {
    touch(tool(tools, "ffprobe"));
    touch(tool(app, "ffprobe"));
    EXPECT_EQ(FfmpegExecutables::resolve("ffprobe", "  " + tools + "\t", app),
              native(tool(tools, "ffprobe")));
}

TEST_F(FfmpegExecutablesTest, FallsThroughToTheApplicationFolderThenItsSubfolderThenTheName) {
    QDir().mkpath(emptyTools);
    touch(tool(app + "/ffmpeg", "ffplay"));
    EXPECT_EQ(FfmpegExecutables::resolve("ffplay", emptyTools, app),
              native(tool(app + "/ffmpeg", "ffplay")));

    // The subfolder copy still exists, so this shows the application folder winning over it.
    touch(tool(app, "ffplay"));
    EXPECT_EQ(FfmpegExecutables::resolve("ffplay", emptyTools, app), native(tool(app, "ffplay")));

    EXPECT_EQ(FfmpegExecutables::resolve("ffprobe", emptyTools, app), "ffprobe");
    EXPECT_EQ(FfmpegExecutables::resolve("ffprobe", "   ", app), "ffprobe");
    // No application folder known: the bare name.
    EXPECT_EQ(FfmpegExecutables::resolve("ffprobe", emptyTools, QString()), "ffprobe");
}

TEST_F(FfmpegExecutablesTest, OnlyFilesCountNotFoldersOfTheSameName) {
    // Without ".exe" the subfolder "ffmpeg" is named like the tool itself.
    touch(tool(app + "/ffmpeg", "ffmpeg"));
    // Puts a folder exactly where the tool file would be; the search has to pass over it.
    QDir().mkpath(tool(tools, "ffmpeg"));
    EXPECT_EQ(FfmpegExecutables::resolve("ffmpeg", tools, app),
              native(tool(app + "/ffmpeg", "ffmpeg")));
}

TEST_F(FfmpegExecutablesTest, ReadsTheSettingAfreshOnEveryCall) {
    test::FakeToolFolder folder;
    const FfmpegExecutables executables(folder.environment());
    EXPECT_NE(executables.ffprobe(),
              native(folder.toolPath(FfmpegExecutables::fileName("ffprobe"))));
    // The file appears after the object was built, and the same object must now find it.
    touch(folder.toolPath(FfmpegExecutables::fileName("ffprobe")));
    EXPECT_EQ(executables.ffprobe(),
              native(folder.toolPath(FfmpegExecutables::fileName("ffprobe"))));
}

}  // namespace
}  // namespace orvella
