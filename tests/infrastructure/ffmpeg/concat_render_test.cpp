// The concat merge rendered by the real ffmpeg: each segment's picture and
// its own sound (or generated silence) in place, lengths that agree.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_command_builder.h"
#include "render_test_support.h"
#include "timeline_test_clips.h"

namespace orvella {
namespace {

using test::DecodedFrames;
using test::videoClip;

// Every test gets its own temporary folder, which is deleted with the fixture, so sources and
// output never meet those of another test. All sources are 90x160 at 10 frames per second, so
// frame 25 is the picture at 2.5 s.
class ConcatRenderTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }

    // `start` is in timeline seconds while both trims are in source seconds. `hasAudio` is stated
    // by the caller rather than read from the file, so it has to match how the source was
    // generated.
    TimelineClip clip(const QString& path, double start, double trimStart, double trimEnd,
                      bool hasAudio) const {
        TimelineClip c = videoClip(path.toStdString(), start, trimStart, trimEnd);
        c.hasAudio = hasAudio;
        return c;
    }

    // Renders a plain sequence through the merge; the output path is set here.
    QString render(TimelineClipList clips, const QString& name = "out.mp4") const {
        auto job = test::timelineJob(std::move(clips), 90, 160, 10);
        job.project.outputPath = file(name).toStdString();
        // Without this check a job that does not qualify for the sequential merge could still
        // render correct pictures by another route, and the tests would no longer cover the
        // concat.
        EXPECT_TRUE(FfmpegManualTimelineCommandBuilder::sequentialConcatJob(job));
        const test::OneFontFile fonts;
        test::renderWith(FfmpegManualTimelineCommandBuilder("", fonts, {}).build(job));
        return file(name);
    }

    QTemporaryDir dir;
};

TEST_F(ConcatRenderTest, SegmentsKeepTheirOwnSoundOrSilenceInPlace) {
    const QString toned = test::solidVideo(file("red.mp4"), "red", "90x160", 10, 1, true);
    const QString silent = test::solidVideo(file("blue.mp4"), "blue", "90x160", 10, 1);
    // Green picture; the tone sounds in source seconds 0-1 and 2-3.
    const QString gapped = file("green.mp4");
    test::generateMedia({"-f", "lavfi", "-i", "color=c=green:s=90x160:r=10:d=3", "-i",
                         test::gappedTone(file("gapped.wav"), 3), "-c:v", "libx264", "-preset",
                         "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", gapped});

    // The segments take 1 + 1 + 2 = 4 s on the timeline. The last one skips the first source
    // second, so output second 2 shows source second 1.
    const QString output = render(
        {clip(toned, 0, 0, 1, true), clip(silent, 1, 0, 1, false), clip(gapped, 2, 1, 3, true)});
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 4, true);

    const DecodedFrames frames(output);
    // Pixel (45, 80) is the centre of the picture, and each frame number lies mid-second, away
    // from the joins. Frames 25 and 35 cover both seconds of the green clip; ffmpeg's "green" is
    // (0, 128, 0), not full green.
    EXPECT_TRUE(test::near(frames.pixel(5, 45, 80), {255, 0, 0}));
    EXPECT_TRUE(test::near(frames.pixel(15, 45, 80), {0, 0, 255}));
    EXPECT_TRUE(test::near(frames.pixel(25, 45, 80), {0, 128, 0}));
    EXPECT_TRUE(test::near(frames.pixel(35, 45, 80), {0, 128, 0}));

    const auto levels = test::soundLevels(output);
    // There is one level per tenth of a second, about 40 for 4 s. Stopping here on a short list
    // keeps the indexes below, up to 37, in range.
    ASSERT_GE(levels.size(), 39u);
    for (int i : {3, 7}) {
        EXPECT_GT(levels[i], 0.05) << "the first clip's tone at " << i / 10.0 << " s";
    }
    // 13 and 17 fall in the silence generated for the blue clip. 23 and 27 are source seconds 1.3
    // and 1.7 of the green clip, inside the gap of its own sound track.
    for (int i : {13, 17, 23, 27}) {
        EXPECT_LT(levels[i], 0.01) << "silence at " << i / 10.0 << " s";
    }
    for (int i : {33, 37}) {
        // Source second 2-3, trimmed from 1 s: in place, not a second late.
        EXPECT_GT(levels[i], 0.2) << "the last clip's tone at " << i / 10.0 << " s";
    }
}

TEST_F(ConcatRenderTest, SoundThatStopsBeforeItsPictureIsPaddedToIt) {
    const QString first = test::solidVideo(file("red.mp4"), "red", "90x160", 10, 1, true);
    // Two seconds of picture with one second of sound.
    const QString shortSound = file("short sound.mp4");
    test::lavfiVideo(shortSound, "color=c=blue:s=90x160:r=10:d=2", "sine=f=440:d=1");
    // The second clip claims sound for its whole 2 s trim although its tone ends after 1 s. The
    // expected length is 1 + 2 = 3 s, set by the pictures.
    const QString output = render({clip(first, 0, 0, 1, true), clip(shortSound, 1, 0, 2, true)});
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 3, true);
}

TEST_F(ConcatRenderTest, OddNamesReachFfmpegIntact) {
    // Quotes, backslash, colon, semicolon, comma, brackets, percent, a line break and a multi-byte
    // character: several of these have a meaning of their own in ffmpeg's list files or filter
    // graphs.
    const QString odd = "it's \"q\": a;b [c], d\\e 50% f\ng \xF0\x9F\x8E\xAC";
    const QString toned = test::solidVideo(file(odd + ".mp4"), "red", "90x160", 10, 1, true);
    ASSERT_TRUE(QFile::copy(test::solidVideo(file("blue.mp4"), "blue", "90x160", 10, 1),
                            file("-dash.mp4")));
    // The second clip is passed as the bare name "-dash.mp4", which only resolves from inside the
    // temporary folder. The current directory belongs to the whole process, so it is put back
    // before the test ends and the folder is deleted.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString output =
        render({clip(toned, 0, 0, 1, true), clip("-dash.mp4", 1, 0, 1, false)}, "-" + odd + ".mp4");
    QDir::setCurrent(previous);
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2, true);
}

}  // namespace
}  // namespace orvella
