/*
 * Checks the thumbnails and reversed sound made for the editor, first with shell scripts in place
 * of ffmpeg and last with the real program. The scripts make failures repeatable and let the tests
 * count runs. Thumbnails are rebuilt on each request, while reversed sound is reused from a file
 * whose name holds the request's values. Results are file paths, and an empty string means that
 * nothing was made.
 */
#include "infrastructure/ffmpeg/ffmpeg_editor_media_tools.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/fake_tool_folder.h"
#include "support/future_test_support.h"
#include "support/media_test_support.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace orvella {
namespace {

// A stand-in ffmpeg that writes `bytes` to its last argument (the output).
QString writesOutput(const char* bytes, const char* then = "") {
    // The empty loop walks over all arguments and leaves the last one in $last. The bytes become a
    // printf format inside single quotes, so they must not contain a percent sign or a single
    // quote. The second text runs after the write, so "exit 1" gives a failed run that has already
    // left output.
    return QStringLiteral(R"(for last; do :; done; printf '%1' > "$last"; %2)")
        .arg(QString::fromLatin1(bytes), QString::fromLatin1(then));
}

class EditorMediaToolsTest : public test::FakeToolTest {
protected:
    QString thumbnailFolder() const { return root.filePath("orvella_thumbnails"); }
    QString audioFolder() const { return root.filePath("orvella_preview_audio"); }
    // Each call returns a new object over the same two folders, so a test that relies on one
    // object's state keeps the result in a variable.
    FfmpegEditorMediaTools tools() {
        return FfmpegEditorMediaTools(launcher, executables, thumbnailFolder(), audioFolder());
    }
    // These values show up in the cached file name: clip 1734 from second 2, 4 seconds long at
    // speed 1, gives 1734_2_4_1.wav.
    static ReversedAudioRequest request() {
        return {.clipId = "1734",
                .mediaPath = "/media/a.mp4",
                .sourceStartSeconds = 2,
                .lengthSeconds = 4,
                .speed = 1};
    }
    // Hidden and system files are listed too, so a leftover temporary file can't go unnoticed.
    QStringList filesIn(const QString& path) const {
        return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir root;
};

TEST_F(EditorMediaToolsTest, AThumbnailIsNamedAfterItsClipAndMadeAfreshEachTime) {
    folder.write("ffmpeg", writesOutput("first"));
    auto made = tools();
    const QString file = test::awaitResult(made.thumbnail("1734", "/media/a.mp4"));
    EXPECT_EQ(file, QDir(thumbnailFolder()).filePath("1734.jpg"));
    // Swaps the script between two equal requests. Reading "second" afterwards shows that the old
    // thumbnail was replaced under the same name.
    folder.write("ffmpeg", writesOutput("second"));
    EXPECT_EQ(test::awaitResult(made.thumbnail("1734", "/media/a.mp4")), file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "second");
    EXPECT_EQ(filesIn(thumbnailFolder()), QStringList{"1734.jpg"});
}

TEST_F(EditorMediaToolsTest, AClipIdFromAFileCannotLeaveTheFolder) {
    folder.write("ffmpeg", writesOutput("jpeg"));
    const QString file = test::awaitResult(tools().thumbnail("../../evil", "/media/a.mp4"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(thumbnailFolder()).absoluteFilePath());
    // Each slash in the id is encoded as %2F, so the id stays a single file name and the dots
    // before it no longer lead to a parent folder.
    EXPECT_EQ(QFileInfo(file).fileName(), "..%2F..%2Fevil.jpg");
}

TEST_F(EditorMediaToolsTest, ReversedSoundIsMadeOnceAndReused) {
    folder.write("ffmpeg", writesOutput("RIFF"));
    auto made = tools();
    const QString file = test::awaitResult(made.reversedAudio(request()));
    EXPECT_EQ(file, QDir(audioFolder()).filePath("1734_2_4_1.wav"));
    EXPECT_EQ(test::awaitResult(made.reversedAudio(request())), file);
    // The second request returned the same path without starting ffmpeg again.
    EXPECT_EQ(folder.runs("ffmpeg"), 1);
}

// A run that fails, is killed, or writes nothing leaves no file under the
// final name, so the next play tries again instead of replaying a stump.
TEST_F(EditorMediaToolsTest, NothingButAFinishedFileCarriesTheFinalName) {
    auto made = tools();
    // The first script writes and then reports failure, the second writes and then kills its own
    // shell through $$, and the third succeeds without writing.
    for (const QString& body : {writesOutput("half", "exit 1"), writesOutput("half", "kill -9 $$"),
                                QStringLiteral("exit 0")}) {
        folder.write("ffmpeg", body);
        EXPECT_EQ(test::awaitResult(made.reversedAudio(request())), "") << body.toStdString();
        EXPECT_EQ(test::awaitResult(made.thumbnail("1734", "/media/a.mp4")), "")
            << body.toStdString();
        EXPECT_TRUE(filesIn(audioFolder()).isEmpty()) << body.toStdString();
        EXPECT_TRUE(filesIn(thumbnailFolder()).isEmpty()) << body.toStdString();
    }
    // Three scripts times two requests. Six runs show that a failure is not remembered and each
    // request tries again.
    EXPECT_EQ(folder.runs("ffmpeg"), 6);
}

#ifndef _WIN32
TEST_F(EditorMediaToolsTest, AFolderSomeoneElsePlantedIsNotUsed) {
    folder.write("ffmpeg", writesOutput("RIFF"));
    QTemporaryDir elsewhere;
    // Puts a symbolic link where the audio folder should be. The tools must then use a sibling
    // folder with the user's id appended and write nothing through the link.
    ASSERT_TRUE(QFile::link(elsewhere.path(), audioFolder()));
    const QString file = test::awaitResult(tools().reversedAudio(request()));
    const QString own = audioFolder() + "-" + QString::number(::getuid());
    EXPECT_EQ(QFileInfo(file).absolutePath(), own);
    EXPECT_TRUE(filesIn(elsewhere.path()).isEmpty());
}
#endif

// Peak sample magnitude of the 16-bit WAV `path` in its first and last
// tenth of a second.
std::pair<int, int> edgePeaks(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Negative peaks can't come from samples, so they mark a file that could not be opened or
        // has no data chunk.
        return {-1, -1};
    }
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0) {
        return {-1, -1};
    }
    // Samples begin 8 bytes after the start of the chunk name: 4 for "data" itself and 4 for the
    // chunk size.
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData() + data + 8);
    const qsizetype count = (bytes.size() - data - 8) / 2;
    // Counts samples of both channels, as they are interleaved: 8000 * 2 / 10 = 1600.
    const qsizetype tenth = 8000 * 2 / 10;  // 8 kHz stereo
    const auto peak = [&](qsizetype from) {
        int most = 0;
        for (qsizetype i = from; i < from + tenth && i < count; ++i) {
            most = std::max(most, std::abs(static_cast<int>(samples[i])));
        }
        return most;
    };
    return {peak(0), peak(count - tenth)};
}

TEST(FfmpegEditorMediaToolsRealTest, MakesThumbnailsAndReversedSoundWithRealFfmpeg) {
    QTemporaryDir dir;
    const QString video = dir.filePath("-clip one.mp4");
    // A sound that grows louder over its four seconds.
    ASSERT_TRUE(test::makeMedia({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=10:duration=4",
                                 "-f", "lavfi", "-i", "aevalsrc='0.2*t*sin(2*PI*440*t)':s=8000:d=4",
                                 "-c:v", "mpeg4", "-c:a", "aac", "-shortest", video}));
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegEditorMediaTools tools(launcher, FfmpegExecutables(environment), dir.filePath("thumbs"),
                                 dir.filePath("audio"));

    const QString thumbnail = test::awaitResult(tools.thumbnail("42", video));
    ASSERT_FALSE(thumbnail.isEmpty());
    // The 320x180 source comes out at twice its size with the 16:9 shape kept.
    EXPECT_EQ(QImageReader(thumbnail).size(), QSize(640, 360));

    // Source seconds 1-3 backwards at speed 2: one second, loud to quiet.
    const QString reversed = test::awaitResult(tools.reversedAudio({.clipId = "42",
                                                                    .mediaPath = video,
                                                                    .sourceStartSeconds = 1,
                                                                    .lengthSeconds = 2,
                                                                    .speed = 2}));
    ASSERT_FALSE(reversed.isEmpty());
    EXPECT_EQ(QFileInfo(reversed).fileName(), "42_1_2_2.wav");
    // A 44-byte header plus one second of 8000 frames, 2 channels and 2 bytes each gives 32044
    // bytes. The margin of 2000 bytes is about a sixteenth of a second.
    EXPECT_NEAR(QFileInfo(reversed).size(), 44 + 8000 * 2 * 2 * 1.0, 2000);
    const auto [first, last] = edgePeaks(reversed);
    // The source amplitude is 0.2 * t, so it is about 0.6 at second 3 and 0.2 at second 1. Played
    // backwards, the start is roughly three times as loud as the end. Sound that was not reversed
    // would fail this, and a factor of 2 leaves room for encoding loss.
    EXPECT_GT(first, 2 * last) << first << " " << last;
}

}  // namespace
}  // namespace orvella
