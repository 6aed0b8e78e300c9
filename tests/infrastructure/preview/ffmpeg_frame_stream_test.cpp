// Real ffmpeg writing frame streams into the pipe the player reads.

#include <cmath>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "domain/preview/mjpeg_frame_parser.h"
#include "infrastructure/ffmpeg/ffmpeg_frame_stream_launcher.h"
#include "infrastructure/process/process_launcher.h"
#include "support/media_test_support.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// 4 s at 10 fps, 64×48, grey frames whose luma is 16 + 5 × frame number: a
// decoded picture tells which source frame it shows.
constexpr int kSourceFrames = 40;

double expectedLevel(int sourceFrame) {
    return 5.0 * sourceFrame * 255.0 / 219.0;  // limited-range luma as full-range JPEG
}

class FfmpegFrameStreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir();
        clip_ = folder_->filePath(QStringLiteral("it's a \"ramp\" ünï clip.mp4"));
        ASSERT_TRUE(test::makeMedia(
            {"-f", "lavfi", "-i", "color=c=black:s=64x48:r=10:d=4,geq=lum='16+5*N':cb=128:cr=128",
             "-c:v", "mpeg4", "-q:v", "2", "-pix_fmt", "yuv420p", clip_}));
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // The luma of each picture of the stream, in the order they came.
    std::vector<double> stream(const FrameStreamRequest& request) {
        QtProcessLauncher processes;
        FfmpegFrameStreamLauncher launcher{processes, FfmpegExecutables(environment_)};
        auto output = launcher.start(request);
        MjpegFrameParser parser;
        std::vector<double> levels;
        bool finished = false;
        QObject::connect(output.get(), &OutputStream::outputReceived, [&](const QByteArray& chunk) {
            parser.feed(
                std::string_view(chunk.constData(), chunk.size()), [&](std::string_view jpeg) {
                    const QImage image = QImage::fromData(
                        QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size())), "JPG");
                    EXPECT_EQ(image.size(), QSize(64, 48));
                    levels.push_back(qGray(image.pixel(32, 24)));
                });
        });
        QObject::connect(output.get(), &OutputStream::finished, [&] { finished = true; });
        EXPECT_TRUE(test::waitUntil([&] { return finished; }, 30000));
        return levels;
    }

    static void expectFrames(const std::vector<double>& levels, const std::vector<int>& frames) {
        ASSERT_EQ(levels.size(), frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_NEAR(levels[i], expectedLevel(frames[i]), 2.5) << "picture " << i;
        }
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QString clip_;
    ProcessEnvironment environment_;
};

TEST_F(FfmpegFrameStreamTest, StreamsEveryFrameInOrder) {
    std::vector<int> all(kSourceFrames);
    for (int i = 0; i < kSourceFrames; ++i) {
        all[i] = i;
    }
    expectFrames(stream({.path = clip_, .startSeconds = 0, .frameRate = 10}), all);
}

TEST_F(FfmpegFrameStreamTest, ASpedUpStreamEndsAtItsSourceOutPoint) {
    // One second of source from 0.5 s at speed 2: source frames 5, 7, ..., 13
    // and nothing past 1.5 s, however long the file goes on.
    expectFrames(stream({.path = clip_,
                         .startSeconds = 0.5,
                         .durationSeconds = 1,
                         .frameRate = 10,
                         .speed = 2}),
                 {5, 7, 9, 11, 13});
}

TEST_F(FfmpegFrameStreamTest, ASlowedDownStreamPlaysOnlyItsShareOfSource) {
    // Half a second of source at speed 0.5 fills one second: frames 20 to 24, each twice.
    expectFrames(stream({.path = clip_,
                         .startSeconds = 2,
                         .durationSeconds = 0.5,
                         .frameRate = 10,
                         .speed = 0.5}),
                 {20, 20, 21, 21, 22, 22, 23, 23, 24, 24});
}

TEST_F(FfmpegFrameStreamTest, AFileThatIsNotVideoGivesAnEmptyStream) {
    QFile text(folder_->filePath("notes.mp4"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a video\n");
    text.close();
    EXPECT_TRUE(stream({.path = text.fileName(), .startSeconds = 0, .frameRate = 10}).empty());
}

}  // namespace
}  // namespace orvella
