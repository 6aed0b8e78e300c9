// The whole preview chain on real ffmpeg: launcher, pipe, parser, queue,
// pacing and decoding, with the clock driven by hand so nothing depends on
// how busy the machine is.

#include <chrono>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_frame_stream_launcher.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/shared/frame_decoder.h"
#include "presentation/shared/frame_stream_player.h"
#include "support/media_test_support.h"
#include "support/wait_until.h"
#include "testing/manual_timer_source.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

QString makeClip(const QTemporaryDir& dir, const QString& name, const QString& source) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::makeMedia(
        {"-f", "lavfi", "-i", source, "-c:v", "mpeg4", "-q:v", "2", "-pix_fmt", "yuv420p", path}));
    return path;
}

// The kernel's wait channel of our ffmpeg child, "" when there is none.
QByteArray ffmpegWaitChannel() {
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (line.contains("(ffmpeg)") && fields.size() > 1 && fields[1] == self.toUtf8()) {
            QFile wchan("/proc/" + pid + "/wchan");
            return wchan.open(QIODevice::ReadOnly) ? wchan.readAll() : QByteArray("?");
        }
    }
    return {};
}

class FrameStreamPlayerFfmpegTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef Q_OS_LINUX
        GTEST_SKIP() << "looks at the ffmpeg child through /proc";
#endif
    }

    QTemporaryDir dir;
    ProcessEnvironment environment;
    QtProcessLauncher processes;
    FfmpegFrameStreamLauncher launcher{processes, FfmpegExecutables(environment)};
    ManualTimerSource timers;
    PooledFrameDecoder decoder;
    std::vector<int> shown;  // luma of each picture shown
    FrameStreamPlayer player{
        launcher, timers, decoder, [this](const QImage& image) {
            shown.push_back(qGray(image.pixel(image.width() / 2, image.height() / 2)));
        }};
};

TEST_F(FrameStreamPlayerFfmpegTest, ShowsEveryFrameOfARealStreamInOrder) {
    // 20 frames whose luma rises by 10 each.
    const QString clip = makeClip(dir, "ramp ünï.mp4",
                                  "color=c=black:s=96x64:r=10:d=2,geq=lum='16+10*N':cb=128:cr=128");
    player.playForward(clip, 10, 0, {.preload = true});
    ASSERT_TRUE(test::waitUntil([&] { return player.queuedFrames() >= 1; }));
    player.startPlayback();
    for (std::size_t i = 1; i < 20; ++i) {
        ASSERT_TRUE(test::waitUntil([&] { return shown.size() == i; })) << i;
        // The next frame is in (or ffmpeg is done) before its moment comes.
        ASSERT_TRUE(
            test::waitUntil([&] { return player.queuedFrames() > 0 || !player.hasProcess(); }));
        timers.advance(100ms);
    }
    ASSERT_TRUE(test::waitUntil([&] { return shown.size() == 20; }));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i], 10.0 * i * 255 / 219, 3) << i;
    }
}

TEST_F(FrameStreamPlayerFfmpegTest, AFullQueueHoldsFfmpegOnThePipe) {
    const QString clip = makeClip(dir, "long.mp4", "testsrc=size=320x240:rate=25:duration=30");
    player.playForward(clip, 25, 0, {.preload = true});
    ASSERT_TRUE(test::waitUntil([&] { return player.isReadingPaused(); }));
    // Reading stops after the chunk that brought the 24th picture.
    const std::size_t queued = player.queuedFrames();
    EXPECT_GT(queued, FrameStreamPlayer::kPauseAbove);
    EXPECT_LT(queued, 40u);
    // ffmpeg has 750 frames to write but sleeps on the full pipe.
    ASSERT_TRUE(test::waitUntil([] { return ffmpegWaitChannel().contains("pipe_write"); }))
        << ffmpegWaitChannel().toStdString();
    EXPECT_EQ(player.queuedFrames(), queued);

    player.startPlayback();
    timers.stall(2s);  // everything queued is due: the queue drains and reading resumes
    EXPECT_FALSE(player.isReadingPaused());
    ASSERT_TRUE(test::waitUntil([&] { return player.isReadingPaused(); }));
    EXPECT_GT(player.queuedFrames(), FrameStreamPlayer::kPauseAbove);
    player.stop();
    EXPECT_TRUE(test::waitUntil([] { return ffmpegWaitChannel().isEmpty(); }));  // ended, reaped
}

}  // namespace
}  // namespace orvella
