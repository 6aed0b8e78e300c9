// Auto Render shorts rendered by the real ffmpeg on a preset scaled down to a
// 90x160 canvas at 10 fps: lengths, sound and the uploaded track's bounds.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/ffmpeg_command_builder.h"
#include "render_test_support.h"

namespace orvella {
namespace {

// Each test generates its media, fills in a job, renders it and compares the output's streams with
// the expected size, rate, length and presence of sound. The checks read the finished file, so
// they cover the whole command rather than its text.
class ShortsRenderTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }

    // A moving 160x90 landscape source, with a tone when `withSound`.
    QString source(const QString& name, double seconds, bool withSound) const {
        // A null tone description gives a file with no audio track, which the silent-source tests
        // rely on.
        return test::lavfiVideo(file(name), QString("testsrc2=s=160x90:r=10:d=%1").arg(seconds),
                                withSound ? QString("sine=f=220:d=%1").arg(seconds) : QString());
    }

    QString song(double seconds) const {
        const QString path = file("song.m4a");
        test::generateMedia({"-f", "lavfi", "-i", QString("sine=f=330:d=%1").arg(seconds), path});
        return path;
    }

    ShortsRenderJob job(const QString& sourcePath) const {
        ShortsRenderJob j;
        j.asset.path = sourcePath.toStdString();
        j.outputPath = file("short.mp4").toStdString();
        // copyWith replaces only the fields named here, so the rest of the preset stays in force.
        // A 16:9 source fitted to a width of 90 is 50.6 high, hence a foreground of 50, kept even.
        j.preset = RenderPreset::gameplayShort().copyWith({
            .composition = ShortsCompositionSpec{}.copyWith(
                {.width = 90, .height = 160, .foregroundHeight = 50}),
            .exportSettings = ExportSettings{}.copyWith({.frameRate = 10}),
        });
        return j;
    }

    // Output that can't be parsed gives nullopt rather than a failure here; render() hands that on
    // to the builder as it is.
    static std::optional<MediaMetadata> probe(const QString& path) {
        const auto run = test::runProgram("ffprobe", {"-v", "error", "-print_format", "json",
                                                      "-show_format", "-show_streams", path});
        auto metadata = MediaMetadata::fromProbeOutput(run.output.toStdString());
        return metadata ? std::optional(metadata.value()) : std::nullopt;
    }

    // A job that fails validation is recorded as a failure but still rendered, because the fatal
    // ASSERT macros can't be used in a function that returns a value.
    QString render(const ShortsRenderJob& j, const std::optional<MediaMetadata>& metadata) const {
        EXPECT_EQ(j.validate(), std::nullopt);
        test::renderWith(FfmpegCommandBuilder::build(j, metadata));
        return QString::fromStdString(j.outputPath);
    }

    // GoogleTest builds a new fixture for each test, so fixed names such as clip.mp4 don't clash
    // between tests, and the folder is deleted with the fixture.
    QTemporaryDir dir;
};

// Trimming 1 to 3 s leaves 2 s of picture, so the 5 s song has to be cut to 2 s as well.
TEST_F(ShortsRenderTest, TrimmedShortWithMotionSmoothingAndALongerSongEndsWithItsPicture) {
    ShortsRenderJob j = job(source("clip.mp4", 4, true));
    j.trimStartSeconds = 1;
    j.trimEndSeconds = 3;
    j.overlayAudioPath = song(5).toStdString();
    j.overlayAudioVolume = 0.8;
    j.sourceAudioVolume = 0.5;
    // The copy starts from the job's own export settings; starting from a default ExportSettings
    // would lose the 10 fps set in job().
    j.preset =
        j.preset.copyWith({.exportSettings = j.preset.exportSettings.copyWith(
                               {.motionBlur = true,
                                .panningBlurIntensity = 0.5,
                                .temporalSmoothing = TemporalSmoothingMode::motionInterpolation})});
    const QString output = render(j, probe(QString::fromStdString(j.asset.path)));
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2, true);
}

// With no trim end in the job, the 3 s limit on the 5 s song has to come from the probed metadata.
TEST_F(ShortsRenderTest, SongIsBoundToTheProbedLengthOfAnUntrimmedSource) {
    ShortsRenderJob j = job(source("clip.mp4", 3, true));
    j.overlayAudioPath = song(5).toStdString();
    const QString output = render(j, probe(QString::fromStdString(j.asset.path)));
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 3, true);
}

TEST_F(ShortsRenderTest, SilentSourceTakesTheSongAlone) {
    ShortsRenderJob j = job(source("silent.mp4", 2, false));
    j.overlayAudioPath = song(1).toStdString();  // shorter than the picture: padded
    const QString output = render(j, probe(QString::fromStdString(j.asset.path)));
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2, true);
}

// A source volume is set although there is no track to apply it to: the render must still succeed
// and write no audio stream.
TEST_F(ShortsRenderTest, SilentSourceWithoutASongRendersSilently) {
    ShortsRenderJob j = job(source("silent.mp4", 2, false));
    j.sourceAudioVolume = 0.5;
    const QString output = render(j, probe(QString::fromStdString(j.asset.path)));
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2, false);
}

// Each case expects 2.5 s, the 3 s picture less the 0.5 s trim. Sound of 5 s would run to 4.5 s,
// sound of 1.5 s leaves only 1 s, and a trim end of 8 s lies past both streams.
TEST_F(ShortsRenderTest, TheSourcesOwnSoundEndsWithItsPicture) {
    struct Case {
        double soundSeconds;
        std::optional<double> trimEnd;
    };
    // The picture lasts 3 s; its sound longer or shorter, with and without a trim end.
    for (const Case& c : {Case{5, std::nullopt}, Case{1.5, std::nullopt}, Case{5, 8.0}}) {
        const QString path = file("uneven.mp4");
        // source() gives picture and sound one shared length, so the uneven file is generated
        // directly.
        test::generateMedia({"-f", "lavfi", "-i", "testsrc2=s=160x90:r=10:d=3", "-f", "lavfi", "-i",
                             QString("sine=f=220:d=%1").arg(c.soundSeconds), "-c:v", "libx264",
                             "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", path});
        ShortsRenderJob j = job(path);
        j.trimStartSeconds = 0.5;
        j.trimEndSeconds = c.trimEnd;
        const QString output = render(j, probe(path));
        test::expectStreams(test::probeStreams(output), 90, 160, 10, 2.5, true);
    }
}

TEST_F(ShortsRenderTest, OddNamesReachFfmpegIntact) {
    const QString odd = "it's \"q\": a;b [c], d\\e 50% f\ng \xF0\x9F\x8E\xAC";
    ShortsRenderJob j = job(source(odd + ".mp4", 2, true));
    const QString songPath = file(odd + ".m4a");
    test::generateMedia({"-f", "lavfi", "-i", "sine=f=330:d=3", songPath});
    // The file on disk has no blanks around its path, so they must be stripped before ffmpeg opens
    // it.
    j.overlayAudioPath = "  " + songPath.toStdString() + "\t";
    j.outputPath = file(odd + " short.mp4").toStdString();
    const QString output = render(j, probe(QString::fromStdString(j.asset.path)));
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2, true);
}

}  // namespace
}  // namespace orvella
