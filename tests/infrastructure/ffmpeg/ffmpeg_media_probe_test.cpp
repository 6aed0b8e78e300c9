/*
 * Checks the media probe in two ways: with the real ffprobe on small generated files, and with
 * shell scripts in its place for sharing, failures and time-outs. A probe call returns a future at
 * once, and await turns it into metadata or a message. Results are kept per trimmed path for the
 * life of a probe object, so the tests take a new path or a new object whenever they need a new
 * run.
 */
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"

#include <cmath>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "fake_tool_folder.h"
#include "infrastructure/process/process_launcher.h"
#include "support/future_test_support.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

Result<MediaMetadata> await(const QFuture<Result<MediaMetadata>>& future) {
    return test::awaitResult(future);
}

// Runs the ffmpeg found on the search path. A failed ASSERT leaves only this helper, not the
// calling test, which would then go on without the file and fail at a later check.
void generate(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    ASSERT_TRUE(ffmpeg.waitForFinished(30000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
}

// The size, the rate of 25 and the length of 0.4 s are the values the probe is expected to report
// further down.
const QStringList kVideo = {"-f", "lavfi", "-i", "testsrc=size=32x24:rate=25:duration=0.4"};
const QStringList kAudio = {"-f", "lavfi", "-i",
                            "sine=frequency=440:sample_rate=8000:duration=0.4"};

// Real ffprobe on tiny generated media, under awkward names.
TEST(FfmpegMediaProbeTest, ProbesGeneratedMediaUnderAnyName) {
    QTemporaryDir dir;
    const QString withAudio = dir.filePath("av.mp4");
    generate(kVideo + kAudio + QStringList{"-c:v", "mpeg4", "-c:a", "aac", withAudio});
    generate(kVideo + QStringList{"-c:v", "mpeg4", dir.filePath("silent.mkv")});
    generate(kAudio + QStringList{dir.filePath("tone.wav")});
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a video\n");
    text.close();
    const QString odd = dir.filePath("it's \"quoted\" ünï 🎬 clip.mp4");
    ASSERT_TRUE(QFile::copy(withAudio, odd));
    ASSERT_TRUE(QFile::copy(withAudio, dir.filePath("-dash.mp4")));

    // A relative path that begins with a dash, as typed in the folder it names.
    const QString previous = QDir::currentPath();
    // The folder must stay current while the probes run, because "-dash.mp4" is resolved against
    // it. It is put back once those results are in.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    struct Case {
        QString path;
        bool video;
        bool audio;
    };
    const std::vector<Case> media = {
        {withAudio, true, true},
        {dir.filePath("silent.mkv"), true, false},
        {dir.filePath("tone.wav"), false, true},
        {odd, true, true},
        {"  " + odd + "\t", true, true},
        {"-dash.mp4", true, true},
    };
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegMediaProbe probe(launcher, FfmpegExecutables(environment));
    // All probes are started before the first one is awaited, so they also have to cope with
    // running side by side.
    std::vector<QFuture<Result<MediaMetadata>>> futures;
    for (const auto& c : media) {
        futures.push_back(probe.probe(c.path));
    }
    const auto notMedia = probe.probe(dir.filePath("notes.txt"));
    const auto missing = probe.probe(dir.filePath("missing.mp4"));

    for (std::size_t i = 0; i < media.size(); ++i) {
        const auto& c = media[i];
        const auto result = await(futures[i]);
        ASSERT_TRUE(result.ok()) << c.path.toStdString() << ": " << result.message();
        const MediaMetadata& m = *result;
        ASSERT_TRUE(m.durationSeconds) << c.path.toStdString();
        // The tolerance is wide because audio codecs and containers round the length to whole
        // frames.
        EXPECT_NEAR(*m.durationSeconds, 0.4, 0.1) << c.path.toStdString();
        EXPECT_EQ(m.hasAudio, c.audio) << c.path.toStdString();
        if (c.video) {
            EXPECT_EQ(m.frameRate, 25.0);
            EXPECT_EQ(m.width, 32);
            EXPECT_EQ(m.height, 24);
        } else {
            // A file with sound alone must leave the picture fields empty; zeros would pass for
            // real values.
            EXPECT_EQ(m.frameRate, std::nullopt);
            EXPECT_EQ(m.width, std::nullopt);
            EXPECT_EQ(m.height, std::nullopt);
        }
    }
    // Later tests rely on the old folder, and the temporary one is about to be deleted.
    QDir::setCurrent(previous);

    const auto notMediaResult = await(notMedia);
    ASSERT_FALSE(notMediaResult.ok());
    // Looks for a fragment of ffprobe's own error text, which shows that its stderr reaches the
    // caller.
    EXPECT_NE(notMediaResult.message().find("Invalid data"), std::string::npos)
        << notMediaResult.message();
    const auto missingResult = await(missing);
    ASSERT_FALSE(missingResult.ok());
    EXPECT_NE(missingResult.message().find("No such file"), std::string::npos)
        << missingResult.message();
}

// The stand-in ffprobe answers within a fraction of a second, but a loaded
// machine can take a while to start a shell: only the time-out case uses a
// short limit.
class FakeProbeTest : public test::FakeToolTest {
protected:
    FfmpegMediaProbe probe{launcher, executables, 10s};
};

// The script sleeps for 0.2 s so that the second call arrives while the first run is still going.
// The third call comes after the end and is answered from the kept result. Surrounding spaces and
// line breaks are trimmed before the paths are compared, so all three count as one.
TEST_F(FakeProbeTest, CallersShareOneRunPerTrimmedPath) {
    folder.write("ffprobe", QStringLiteral("printf '%s\\n' \"$@\" > '%1/args'\nsleep 0.2\n"
                                           "echo '{\"streams\":[{\"codec_type\":\"audio\"}],"
                                           "\"format\":{\"duration\":\"1.5\"}}'")
                                .arg(folder.path()));
    const auto first = probe.probe("  /media/a clip.mp4 \n");
    const auto second = probe.probe("/media/a clip.mp4");
    const auto result = await(first);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(*result, (MediaMetadata{.durationSeconds = 1.5, .hasAudio = true}));
    EXPECT_TRUE(await(second).ok());
    EXPECT_TRUE(await(probe.probe("/media/a clip.mp4")).ok());
    EXPECT_EQ(folder.runs("ffprobe"), 1);

    QFile args(folder.path() + "/args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The script wrote one argument per line, so this also shows that the path with a space
    // arrives whole and without the spaces around it.
    EXPECT_EQ(args.readAll(),
              "-v\nerror\n-print_format\njson\n-show_format\n-show_streams\n/media/a clip.mp4\n");

    // Another path must start a run of its own.
    EXPECT_TRUE(await(probe.probe("/media/other.mp4")).ok());
    EXPECT_EQ(folder.runs("ffprobe"), 2);
}

// Of the seven lines with text the last five are kept, each trimmed, and the blank line does not
// count: 3 to 7 remain.
TEST_F(FakeProbeTest, FailuresCarryTheLastErrorLinesAndStay) {
    folder.write("ffprobe", "printf '1\\n2\\n\\n3\\n4\\n  5  \\n6\\n7\\n' >&2\nexit 1");
    const auto failed = await(probe.probe("/media/a.mp4"));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(), "3\n4\n5\n6\n7");

    // The new script would succeed, so the old message proves that failures are remembered like
    // results.
    folder.write("ffprobe", "echo '{}'");  // the same path is not asked again
    const auto again = await(probe.probe("/media/a.mp4"));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.message(), "3\n4\n5\n6\n7");
    EXPECT_EQ(folder.runs("ffprobe"), 1);
}

TEST_F(FakeProbeTest, EachWayOfFailingHasItsSentence) {
    struct Case {
        const char* script;
        bool executable;
        std::string expected;  // the message, or how it starts
    };
    // The cases cover blank error output, a tool ended by a signal, output that is not JSON, JSON
    // of the wrong kind and a file that cannot be run. Where more detail follows, such as a parser
    // message, only the start of the sentence is compared.
    const std::vector<Case> cases = {
        {"printf ' \\n\\t\\n' >&2; exit 2", true, "ffprobe failed without details."},
        {"kill -9 $$", true, "ffprobe failed without details."},
        {"echo 'Input #0, garbage'", true, "ffprobe printed unreadable output: "},
        {"echo '[]'", true, "ffprobe printed JSON that is not an object."},
        {"exit 0", false, (folder.toolPath("ffprobe") + " could not be started: ").toStdString()},
    };
    int index = 0;
    for (const auto& c : cases) {
        folder.write("ffprobe", c.script, c.executable);
        // Each case takes a path of its own; with a shared one the first failure would be returned
        // for all of them.
        const auto result = await(probe.probe(QStringLiteral("/media/%1.mp4").arg(index++)));
        ASSERT_FALSE(result.ok()) << c.script;
        EXPECT_TRUE(result.message().starts_with(c.expected))
            << c.script << " gave: " << result.message();
    }
}

TEST_F(FakeProbeTest, AProbeThatHangsTimesOut) {
    // With exec the shell becomes the sleep itself, so ending the process leaves no child behind
    // that keeps the output open.
    folder.write("ffprobe", "exec sleep 30");
    // A separate probe with a limit of 300 ms, which the message gives as 0.3 seconds.
    FfmpegMediaProbe impatient{launcher, executables, 300ms};
    const auto result = await(impatient.probe("/media/hangs.mp4"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), "ffprobe did not finish within 0.3 seconds.");
}

}  // namespace
}  // namespace orvella
