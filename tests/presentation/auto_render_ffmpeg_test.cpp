// Auto Render end to end on the real ffmpeg, driven through the workspace's
// widgets as a user would: two tiny clips queued with "Add Videos", a square
// canvas and a one-second trim, "Render Short", both shorts probed, and the
// result section playing the last one.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "application/export/create_shorts_export.h"
#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/ffmpeg_frame_stream_launcher.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_rendered_clip_media.h"
#include "infrastructure/ffmpeg/ffmpeg_still_frame_cache.h"
#include "infrastructure/ffmpeg/ffmpeg_video_processor.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/render_home_screen/auto_render_workspace.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/rendered_clip_player.h"
#include "presentation/shared/text_field.h"
#include "presentation/workspace_stage.h"
#include "support/media_test_support.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"
#include "testing/in_memory_edit_preset_library.h"
#include "testing/scripted_file_picker.h"

namespace orvella {
namespace {

// The engine as the studio wires it.
struct RealEngine {
    // Members are built in the order they are declared, and each initialiser uses the ones above
    // it: the probe takes the launcher and the executables, and the processor takes the probe.
    // Moving a member above one that it names would hand over an object that is not built yet.
    ProcessEnvironment environment;
    QtProcessLauncher launcher;
    FfmpegExecutables executables{environment};
    FfmpegMediaProbe probe{launcher, executables};
    FfmpegVideoProcessor processor{launcher, environment, probe};
    CreateShortsExport shortsExport{processor};
    FfmpegFrameStreamLauncher streams{launcher, executables};
    FfmpegStillFrameCache stillFrames{launcher, executables};
    FfmpegRenderedClipMedia media{launcher, executables, probe};
    QtTimerSource timers;
    PooledFrameDecoder decoder;
    // Bundles five of the members above, so it has to stay last.
    PreviewServices preview{streams, stillFrames, media, timers, decoder};
};

// What ffprobe says about a written short.
struct Facts {
    // The defaults stand for a stream that was not found. A file without a video stream keeps a
    // width of 0 and fails the size check, and one without sound keeps hasAudio false.
    int width = 0;
    int height = 0;
    QString frameRate;
    double seconds = 0;
    bool hasAudio = false;
};

// Asks the ffprobe found on the PATH directly instead of the studio's own probe, so the result is
// judged independently of the code under test.
Facts probe(const QString& path) {
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-print_format", "json", "-show_streams", path});
    // Not fatal. If ffprobe cannot start, its output is empty, the parsed document has no streams
    // and the default facts are returned.
    EXPECT_TRUE(ffprobe.waitForFinished(60000));
    Facts facts;
    const QJsonArray streams =
        QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object()["streams"].toArray();
    for (const auto& value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream["codec_type"].toString() == "video") {
            facts.width = stream["width"].toInt();
            facts.height = stream["height"].toInt();
            // Kept as text because ffprobe writes the rate as a fraction, such as "60/1".
            facts.frameRate = stream["avg_frame_rate"].toString();
            facts.seconds = stream["duration"].toString().toDouble();
        } else if (stream["codec_type"].toString() == "audio") {
            facts.hasAudio = true;
        }
    }
    return facts;
}

TEST(AutoRenderFfmpegTest, TwoQueuedClipsRenderAndTheLastOneIsShown) {
    QTemporaryDir dir;
    // The space in the name is deliberate material for the test: the path has to pass through the
    // picker, the ffmpeg arguments and the derived output name in one piece.
    const QString first = dir.filePath("first take.mp4");
    const QString second = dir.filePath("second.mov");
    ASSERT_TRUE(
        test::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=2", "-f",
                         "lavfi", "-i", "sine=frequency=440:duration=2", "-c:v", "libx264",
                         "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", first}));
    // This clip has no sound input while the first one has a sine tone. The check for audio in the
    // results rests on that difference.
    ASSERT_TRUE(
        test::makeMedia({"-f", "lavfi", "-i", "smptebars=size=160x90:rate=25:duration=2", "-c:v",
                         "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", second}));
    RealEngine engine;
    ScriptedFilePicker picker;
    InMemoryEditPresetLibrary presets;
    test::RecordingNotifications notifications;
    ManualClock clock;
    IdSource ids(clock);
    RenderHomeScreen screen(
        new RenderHomeScreenState({.projectName = "Real"}, {.filePicker = picker,
                                                            .editPresets = presets,
                                                            .shortsExport = engine.shortsExport,
                                                            .notifications = notifications,
                                                            .ids = ids}),
        new QWidget, engine.preview);
    screen.resize(1280, 900);
    screen.show();
    test::drainEvents();

    // The answer is queued before the press, because the picker has to have it ready when the
    // button asks for files.
    picker.videos.push_back({.paths = {first, second}});
    test::press(screen.findChild<QPushButton*>("addVideosButton"));
    test::drainEvents();
    test::press(screen.findChild<QPushButton*>("canvasSquare"));
    QLineEdit* trimEnd = screen.findChild<TextField*>("trimEndField")->editor();
    // The bare "1" is read as one second, and Return rewrites it as "0:01".
    QTest::keyClicks(trimEnd, "1");
    QTest::keyClick(trimEnd, Qt::Key_Return);  // finishing the edit
    EXPECT_EQ(trimEnd->text(), "0:01");

    test::press(screen.findChild<QPushButton*>("renderButton"));
    AutoRenderWorkflow& state = screen.state().autoRender();
    // Checked before the wait, as a render that never started would satisfy "not rendering" at
    // once.
    ASSERT_TRUE(state.isRendering());
    // Two real encodes can be slow on a loaded machine, hence the limit of five minutes. The wait
    // ends as soon as the batch does.
    ASSERT_TRUE(test::waitUntil([&] { return !state.isRendering(); }, 300000));
    ASSERT_EQ(state.statusMessage(), "Rendered 2 videos.");

    // Each short lies beside its source, named after it with "_shorts" added, and the .mov source
    // also gives an .mp4.
    for (const QString& output :
         {dir.filePath("first take_shorts.mp4"), dir.filePath("second_shorts.mp4")}) {
        SCOPED_TRACE(output.toStdString());
        const Facts facts = probe(output);
        EXPECT_EQ(facts.width, 1080);
        EXPECT_EQ(facts.height, 1080);
        EXPECT_EQ(facts.frameRate, "60/1");
        // Both sources last two seconds, so a length near 1 shows that the trim was applied. The
        // tolerance is one frame at 60 frames per second, about 0.017 s, plus a little for
        // rounding.
        EXPECT_NEAR(facts.seconds, 1.0, 1.0 / 60 + 1e-6);
        EXPECT_EQ(facts.hasAudio, output.contains("first"));
    }
    // The batch gives one notification in total, not one for each clip.
    ASSERT_EQ(notifications.shown.size(), 1u);
    EXPECT_EQ(notifications.shown[0].second, "2 videos are ready to preview and publish.");

    RenderResultSection* result = screen.autoRender()->result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->path(), dir.filePath("second_shorts.mp4"));
    RenderedClipPlayerState& player = result->player()->state();
    // Waits for a decoded picture as well as for readiness to play, since either may come first.
    ASSERT_TRUE(
        test::waitUntil([&] { return player.canPlay() && !player.image().isNull(); }, 60000));
    EXPECT_NEAR(player.duration(), 1.0, 0.05);
    EXPECT_DOUBLE_EQ(player.aspectRatio(), 1.0);
}

}  // namespace
}  // namespace orvella
