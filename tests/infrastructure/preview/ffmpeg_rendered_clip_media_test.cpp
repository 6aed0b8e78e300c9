/*
 * Checks probing, still frames and sound playback for a rendered video file. One test generates a
 * video and reads it back with the real ffmpeg tools; the playback tests start ffplay, once as a
 * script and once for real, and watch its process through /proc. playSound() returns a handle that
 * keeps the player running, so both tests wait for the process to appear, drop the handle and wait
 * for it to vanish.
 */
#include "infrastructure/ffmpeg/ffmpeg_rendered_clip_media.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/fake_tool_folder.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "support/future_test_support.h"
#include "support/media_test_support.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

TEST(FfmpegRenderedClipMediaTest, ProbesAndTakesStillFramesWithRealFfmpeg) {
    QTemporaryDir dir;
    // The quotes, spaces and non-ASCII letters would come out wrong if the path went through a
    // shell or a lossy encoding.
    const QString render = dir.filePath("it's the \"final\" ünï render.mp4");
    ASSERT_TRUE(test::makeMedia({"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=10:duration=2",
                                 "-c:v", "mpeg4", "-q:v", "5", render}));

    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegMediaProbe probe(launcher, FfmpegExecutables(environment));
    FfmpegRenderedClipMedia media(launcher, FfmpegExecutables(environment), probe);

    const Result<MediaMetadata> metadata = test::awaitResult(media.probe(render));
    ASSERT_TRUE(metadata.ok()) << metadata.message();
    EXPECT_EQ(metadata->width, 1920);
    EXPECT_FALSE(metadata->hasAudio);

    const QByteArray jpeg = test::awaitResult(media.stillFrame(render, 1.5));
    const QImage frame = QImage::fromData(jpeg, "JPG");
    // 1920 is brought down to 1280, and 1080 × 1280 / 1920 gives 720.
    EXPECT_EQ(frame.size(), QSize(1280, 720));

    // Past the end there is no frame, and no error either.
    EXPECT_TRUE(test::awaitResult(media.stillFrame(render, 60)).isEmpty());
    EXPECT_TRUE(test::awaitResult(media.stillFrame(dir.filePath("missing.mp4"), 0)).isEmpty());
}

class SoundPlaybackTest : public test::FakeToolTest {
protected:
    void SetUp() override {
        test::FakeToolTest::SetUp();
#ifndef Q_OS_LINUX
        // A skip in SetUp keeps the test body from running at all.
        GTEST_SKIP() << "looks at the stand-in through /proc";
#endif
    }
};

TEST_F(SoundPlaybackTest, FfplayRunsUntilTheHandleGoes) {
    const QString arguments = folder.path() + "/ffplay.arguments";
    const QString pidFile = folder.path() + "/ffplay.pid";
    // The arguments are written before the pid, so a pid file with content means that both are
    // there. exec keeps the shell's pid for sleep.
    folder.write("ffplay",
                 QStringLiteral(R"(printf '%s\n' "$@" > '%1'; echo $$ > '%2'; exec sleep 30)")
                     .arg(arguments, pidFile));
    FfmpegMediaProbe probe(launcher, executables);
    FfmpegRenderedClipMedia media(launcher, executables, probe);

    auto sound = media.playSound("/renders/out put.mp4", 2.5);
    ASSERT_NE(sound, nullptr);
    QFile pid(pidFile);
    // The redirection creates the file before echo fills it, so its mere existence would not be
    // enough to wait for.
    ASSERT_TRUE(test::waitUntil([&] { return pid.size() > 0; }));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const QString proc = "/proc/" + QString::fromUtf8(pid.readAll().trimmed());
    QFile file(arguments);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One argument per line shows that the path with a space arrived as a single argument.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"-nodisp", "-autoexit", "-loglevel", "quiet", "-ss", "2.5",
                           "/renders/out put.mp4"}));
    EXPECT_TRUE(QFile::exists(proc));
    sound.reset();
    EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(proc); }));  // ended and reaped
}

TEST(FfplayTest, RealFfplayPlaysSoundAndStopsWithTheHandle) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "finds ffplay through /proc";
#endif
    QTemporaryDir dir;
    const QString render = dir.filePath("tone.mp4");
    // Starting at second 1 leaves 19 s to play, so the player does not run out of sound soon after
    // its start.
    ASSERT_TRUE(
        test::makeMedia({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000:duration=20",
                         "-c:a", "aac", render}));

    // No sound card is needed (the test environment sets this too).
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        // Set only when empty, so a driver chosen from outside wins. The value stays for the rest
        // of the test process.
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegMediaProbe probe(launcher, FfmpegExecutables(environment));
    FfmpegRenderedClipMedia media(launcher, FfmpegExecutables(environment), probe);
    auto sound = media.playSound(render, 1);
    ASSERT_NE(sound, nullptr);
    // An ffplay whose command line names this file.
    const auto running = [&] {
        // The path lies in a fresh temporary folder, which tells this ffplay from others on the
        // machine. Processes that end during the scan just fail to open, and a dead one not yet
        // reaped has an empty command line, so neither counts as running.
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
            QFile cmdline("/proc/" + pid + "/cmdline");
            if (cmdline.open(QIODevice::ReadOnly)) {
                const QByteArray line = cmdline.readAll();
                if (line.contains("ffplay") && line.contains(render.toUtf8())) {
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(test::waitUntil(running));
    sound.reset();
    EXPECT_TRUE(test::waitUntil([&] { return !running(); }));
}

}  // namespace
}  // namespace orvella
