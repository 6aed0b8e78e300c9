/*
 * Checks the cache that has ffmpeg extract single frames into picture files and reuses them. A
 * clip and a frame number become a key, the key becomes a file name inside the cache folder, and
 * frameFile() delivers the path through a future, empty when the extraction failed. Scripts in the
 * place of ffmpeg count the runs and force failures, to check reuse, sharing and retries. The
 * tests with the real ffmpeg check the size of the picture and that it shows the very frame asked
 * for.
 */
#include "infrastructure/ffmpeg/ffmpeg_still_frame_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "domain/preview/clip_source_position.h"
#include "infrastructure/ffmpeg/fake_tool_folder.h"
#include "support/future_test_support.h"
#include "support/media_test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvella {
namespace {

// Id and trim are set directly, speed and direction through copyWith(), which hands back a changed
// copy.
TimelineClip clipWith(const char* id, double speed, bool reverse, double trimStart,
                      double trimEnd) {
    TimelineClip clip;
    clip.id = id;
    clip.trimStartSeconds = trimStart;
    clip.trimEndSeconds = trimEnd;
    return clip.copyWith({.motion = {.speed = speed, .reverse = reverse}});
}

TEST(FfmpegStillFrameCacheTest, KeysNameFrameSpeedDirectionAndTrim) {
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegStillFrameCache cache(launcher, FfmpegExecutables(environment), "/unused");
    struct Case {
        TimelineClip clip;
        std::int64_t frame;
        const char* key;
    };
    // The key joins id, hq3, direction, frame, speed and the two trim ends with underscores.
    // Numbers are rounded to three decimals without trailing zeros: 0.1234 becomes 0.123 and
    // 9.99951 becomes 10. A change in one of these parts leads to another file, so a picture made
    // for the old trim or speed is not shown for the new one.
    for (const Case& c : {
             Case{clipWith("1718000000000000", 1, false, 0, 8), 0,
                  "1718000000000000_hq3_fwd_0_1_0_8"},
             Case{clipWith("7", 2, true, 2.5, 10), 299, "7_hq3_rev_299_2_2.5_10"},
             Case{clipWith("7", 1.0 / 3, false, 0.1234, 9.99951), 5, "7_hq3_fwd_5_0.333_0.123_10"},
             Case{clipWith("7", 250, false, 0, 1), 5, "7_hq3_fwd_5_250_0_1"},  // unclamped speed
         }) {
        EXPECT_EQ(cache.keyFor(c.clip, c.frame), c.key);
    }
}

TEST(FfmpegStillFrameCacheTest, FileNamesStayInsideTheFolder) {
    EXPECT_EQ(FfmpegStillFrameCache::filePath("/tmp/f", "1718_hq3_fwd_0_1_0_8"),
              "/tmp/f/1718_hq3_fwd_0_1_0_8.jpg");
    // With its slashes encoded, the key is a single file name, and the dots no longer lead to a
    // parent folder.
    EXPECT_EQ(FfmpegStillFrameCache::filePath("/tmp/f", "../../home/x/.bashrc_hq3"),
              "/tmp/f/..%2F..%2Fhome%2Fx%2F.bashrc_hq3.jpg");
    // The percent sign is encoded too, so a key holding a space and one holding the text %20 get
    // different files. ü becomes its two UTF-8 bytes, C3 and BC.
    EXPECT_EQ(FfmpegStillFrameCache::filePath("/tmp/f", "a\\b c%_ü"),
              "/tmp/f/a%5Cb%20c%25_%C3%BC.jpg");
}

TEST(FfmpegStillFrameCacheTest, TheDefaultFolderIsInTheTemporaryFolder) {
    EXPECT_EQ(FfmpegStillFrameCache::defaultFolder(),
              QDir(QDir::tempPath()).filePath("orvella_preview_frames"));
}

class StillFrameExtractionTest : public test::FakeToolTest {
protected:
    // Doesn't exist at first, so a test can either make it with the permissions it wants or leave
    // that to the cache.
    QString folderPath() const { return cacheRoot.filePath("orvella_preview_frames"); }

    QTemporaryDir cacheRoot;
};

TEST_F(StillFrameExtractionTest, AnExistingFileIsReusedWithoutRunningFfmpeg) {
    // This script fails when run, so a path in the result can only come from the file already
    // there.
    folder.write("ffmpeg", "exit 1");
    // The folder is then made private to its owner, because the cache turns away from one that
    // others can write to and would not find the file.
    ASSERT_TRUE(QDir().mkpath(folderPath()));
#ifndef _WIN32
    ::chmod(QFile::encodeName(folderPath()).constData(), 0700);
#endif
    const QString file = FfmpegStillFrameCache::filePath(folderPath(), "k1");
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("whatever is there");
    existing.close();

    FfmpegStillFrameCache cache(launcher, executables, folderPath());
    // The existence of the file decides; what it contains here is not a picture.
    EXPECT_TRUE(cache.holds("k1"));
    EXPECT_FALSE(cache.holds("k0"));
    EXPECT_EQ(test::awaitResult(cache.frameFile("k1", "/media/a.mp4", 1)), file);
    EXPECT_EQ(folder.runs("ffmpeg"), 0);
}

TEST_F(StillFrameExtractionTest, RequestsForAFrameBeingExtractedShareOneRun) {
    // A stand-in that writes its last argument (the output) after a moment.
    folder.write("ffmpeg", R"(for last; do :; done; sleep 0.2; printf jpeg > "$last")");
    FfmpegStillFrameCache cache(launcher, executables, folderPath());
    // Both requests are made before either is awaited, while the script still sleeps, so the
    // second meets an extraction under way. Awaiting the first in between would test the reuse of
    // a finished file instead.
    const auto first = cache.frameFile("k2", "/media/a.mp4", 1);
    const auto second = cache.frameFile("k2", "/media/a.mp4", 1);
    const QString file = FfmpegStillFrameCache::filePath(folderPath(), "k2");
    EXPECT_EQ(test::awaitResult(first), file);
    EXPECT_EQ(test::awaitResult(second), file);
    EXPECT_EQ(folder.runs("ffmpeg"), 1);
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(QDir(folderPath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(file).fileName()});
}

TEST_F(StillFrameExtractionTest, AFailedRunLeavesNoPictureAndIsTriedAgain) {
    // The script leaves half a picture at its output path before it fails. If that ended up under
    // the final name, the next request would take it for a finished frame.
    folder.write("ffmpeg", R"(for last; do :; done; printf half > "$last"; exit 1)");
    FfmpegStillFrameCache cache(launcher, executables, folderPath());
    EXPECT_EQ(test::awaitResult(cache.frameFile("k3", "/media/a.mp4", 1)), "");
    EXPECT_TRUE(QDir(folderPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The failure is not remembered: this second request starts ffmpeg again, hence the two runs
    // counted below.
    EXPECT_EQ(test::awaitResult(cache.frameFile("k3", "/media/a.mp4", 1)), "");
    EXPECT_EQ(folder.runs("ffmpeg"), 2);
}

#ifndef _WIN32
TEST_F(StillFrameExtractionTest, AFolderOthersCanWriteToIsNotUsed) {
    folder.write("ffmpeg", R"(for last; do :; done; printf jpeg > "$last")");
    ASSERT_TRUE(QDir().mkpath(folderPath()));
    ::chmod(QFile::encodeName(folderPath()).constData(), 0777);
    // Other users could put files into a folder with mode 0777, so the cache uses a sibling with
    // the user id in its name, for instance one ending in -1000 for user 1000.
    FfmpegStillFrameCache cache(launcher, executables, folderPath());
    const QString file = test::awaitResult(cache.frameFile("k4", "/media/a.mp4", 1));
    const QString own = folderPath() + "-" + QString::number(::getuid());
    EXPECT_EQ(file, FfmpegStillFrameCache::filePath(own, "k4"));
    EXPECT_TRUE(QDir(folderPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must admit the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
#endif

TEST(FfmpegStillFrameCacheRealTest, ExtractsTheFrameWithRealFfmpeg) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("-a clip.mp4");
    ASSERT_TRUE(test::makeMedia({"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=10:duration=1",
                                 "-c:v", "mpeg4", "-q:v", "5", clip}));

    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegStillFrameCache cache(launcher, FfmpegExecutables(environment),
                                dir.filePath("orvella_preview_frames"));
    // At 10 fps frame 5 starts at 0.5 s, so the key and the seek time mean the same picture.
    const QString file = test::awaitResult(cache.frameFile("c_hq3_fwd_5_1_0_1", clip, 0.5));
    ASSERT_FALSE(file.isEmpty());
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(1600, 900));  // at most 1600 wide, even height
}

// One second of numbered frames: the left half's grey level carries the
// frame number modulo 8, the right half's the number divided by 8, each in
// steps of 32, so the number survives compression and scaling.
bool makeNumberedFrames(const QString& path, const QString& rate) {
    // Frame 29 gets 16 + 5 × 32 = 176 on the left and 16 + 3 × 32 = 112 on the right. The 16 puts
    // each level in the middle of its step, and eight levels a side are enough for 64 frames. Key
    // frames up to 12 apart with B-frames between them mean that most frames can't be decoded on
    // their own, which makes the seek a real trial.
    return test::makeMedia({"-f", "lavfi", "-i",
                            "nullsrc=size=64x32:rate=" + rate +
                                ":duration=1,format=gray,"
                                "geq=lum='if(lt(X\\,W/2)\\,16+mod(N\\,8)*32\\,16+floor(N/8)*32)'",
                            "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "12", "-bf", "3",
                            path});
}

// Reads one pixel in the middle of each half, away from the border where scaling blends the two.
// Levels of 176 and 112 divide down to 5 and 3, giving 5 + 8 × 3 = 29.
int frameNumberIn(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const auto level = [&](int x) { return qGray(grey.pixel(x, grey.height() / 2)) / 32; };
    return level(grey.width() / 4) + 8 * level(grey.width() * 3 / 4);
}

// The still frame shown for a playhead in the middle of frame k of a clip
// placed at 0 is frame k itself, at every common rate, the first and the
// last frame of the file included.
TEST(FfmpegStillFrameCacheRealTest, ThePictureIsTheFrameUnderThePlayhead) {
    QTemporaryDir dir;
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegStillFrameCache cache(launcher, FfmpegExecutables(environment),
                                dir.filePath("orvella_preview_frames"));
    // The rate is kept as text for ffmpeg, which takes the exact fraction, and as a number for the
    // clip. At 30000/1001 the second still holds 30 frames, as frame 29 starts at 29 × 1001 /
    // 30000 = 0.968 s.
    struct Rate {
        QString text;
        double fps;
        int frames;
    };
    for (const Rate& rate : {Rate{"24", 24, 24}, Rate{"30", 30, 30},
                             Rate{"30000/1001", 30000.0 / 1001, 30}, Rate{"60", 60, 60}}) {
        const QString media = dir.filePath("frames " + QString::number(rate.fps) + ".mp4");
        ASSERT_TRUE(makeNumberedFrames(media, rate.text));
        TimelineClip clip;
        // The rate in the id keeps the keys of the four files apart. The slash in 30000/1001 also
        // takes the encoding of file names through a real extraction.
        clip.id = "n" + rate.text.toStdString();
        clip.path = media.toStdString();
        clip.trimEndSeconds = 1;
        clip.sourceFrameRate = rate.fps;
        // Both ends and the middle are tried, where a seek that is one frame off would show or
        // find no frame at all.
        for (const int k : {0, 1, 2, rate.frames / 2, rate.frames - 2, rate.frames - 1}) {
            const ClipSourcePosition position(clip, (k + 0.5) / rate.fps);
            // Checked before the extraction, so a wrong frame index is told apart from a wrong
            // picture.
            ASSERT_EQ(position.stillFrameIndex(), k);
            const QString file = test::awaitResult(
                cache.frameFile(cache.keyFor(clip, k), media, position.stillFrameSeekSeconds()));
            ASSERT_FALSE(file.isEmpty()) << rate.text.toStdString() << " frame " << k;
            EXPECT_EQ(frameNumberIn(QImage(file)), k) << rate.text.toStdString();
        }
    }
}

}  // namespace
}  // namespace orvella
