// The editor on the studio's own tools: real ffprobe, ffmpeg and project
// files, with a scripted file picker in place of the host's dialogs.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/studio_editor_services.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "support/future_test_support.h"
#include "support/media_test_support.h"
#include "support/platform_fakes.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// Drives one editor state through import, save, reopen, export and cancel on media that SetUp
// generates. Each test queues the picker's reply, calls the editor, then polls until the
// asynchronous result shows in the state or on disk. Results are judged by that state, by the
// files left in the temporary folder and by probing the exported video again.
class ManualEditorRealMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            test::makeMedia({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=1.5", "-f",
                             "lavfi", "-i", "sine=frequency=330:duration=1.5", "-c:v", "mpeg4",
                             "-c:a", "aac", "-shortest", source()}));
    }
    QString source() const { return dir.filePath("clip one.mp4"); }

    QTemporaryDir dir;
    // Members are built in this order and destroyed in reverse. The tools take references to those
    // above them, so they must stay below, and the state that uses the tools must stay last.
    ProcessEnvironment environment;
    SystemClock clock;
    IdSource ids{clock};
    QtTimerSource timers;
    ScriptedFilePicker picker;
    test::RecordingNotifications notifications;
    QtProcessLauncher launcher;
    StudioPreview preview{environment, launcher};
    StudioEditorServices tools{picker, environment, ids, notifications, timers, preview};
    ManualEditorScreenState state{tools.services()};
};

TEST_F(ManualEditorRealMediaTest, ImportsProbesSavesOpensAndExports) {
    // The reply has to be queued before the dialog opens: a dialog that finds its queue empty
    // stays open for good.
    picker.videos.push_back(test::picked(source()));
    state.addClip(TimelineClipType::video);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const TimelineClip* clip = state.selectedClip();
            return clip != nullptr && clip->sourceDurationSeconds && clip->thumbnailPath;
        },
        60000));
    // A copy, because the selection moves to the audio clip below while this duration is still
    // needed to check the export.
    const TimelineClip added = *state.selectedClip();
    EXPECT_NEAR(added.trimEndSeconds, 1.5, 0.1);
    EXPECT_EQ(added.sourceFrameRate, 10);
    EXPECT_TRUE(added.hasAudio);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(*added.thumbnailPath)));
    EXPECT_EQ(state.outputPathField(), dir.filePath("clip one_manual_edit.mp4"));

    // Its sound as an audio clip: a layered export mixes audio clips only.
    picker.audios.push_back(test::picked(source()));
    state.addClip(TimelineClipType::audio);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const TimelineClip* clip = state.selectedClip();
            // The video clip stays selected until the audio clip arrives and already has a
            // duration, so without the type check this wait would end at once.
            return clip != nullptr && clip->type == TimelineClipType::audio &&
                   clip->sourceDurationSeconds;
        },
        60000));
    EXPECT_NEAR(state.selectedClip()->trimEndSeconds, 1.5, 0.1);

    // Saved and opened again in another editor.
    picker.saves.push_back(test::picked(dir.filePath("project")));
    state.saveProject();
    // Any new message ends this wait, so the file check that follows is what shows the save
    // worked. The picked name "project" has become "project.orvproj".
    ASSERT_TRUE(test::waitUntil([&] { return state.statusMessage() != "Audio clip added."; }));
    EXPECT_TRUE(QFile::exists(dir.filePath("project.orvproj")));
    ManualEditorScreenState reopened(tools.services());
    picker.projects.push_back(test::picked(dir.filePath("project.orvproj")));
    reopened.openProject();
    ASSERT_TRUE(test::waitUntil([&] { return reopened.statusMessage() == "Project opened."; }));
    // Compared before the canvas and output path are changed below, while both editors should
    // still hold the same project.
    EXPECT_EQ(reopened.buildProject(), state.buildProject());

    // Nothing here creates "new folder", so the export has to.
    const QString output = dir.filePath("new folder/final.mp4");
    state.setCanvasPreset(ManualCanvasPreset::square);
    state.setOutputPathField(output);
    // The spy records only signals emitted after it is attached, so it comes before the export
    // starts.
    QSignalSpy offered(&state, &ManualEditorScreenState::publishOffered);
    state.exportTimeline();
    // A failed export would end this wait too, hence the check of the message.
    ASSERT_TRUE(test::waitUntil([&] { return !state.isExporting(); }, 240000));
    EXPECT_EQ(state.statusMessage(), "Timeline export complete.");
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered[0][0].toString(), output);
    ASSERT_FALSE(notifications.shown.empty());
    EXPECT_EQ(notifications.shown.back().first, "Export complete");

    FfmpegMediaProbe probe(launcher, FfmpegExecutables(environment));
    const auto exported = test::awaitResult(probe.probe(output));
    ASSERT_TRUE(exported) << exported.message();
    // The square canvas sets the size: the 160x90 source comes out as 1080x1080.
    EXPECT_EQ(exported->width, 1080);
    EXPECT_EQ(exported->height, 1080);
    ASSERT_TRUE(exported->durationSeconds);
    EXPECT_NEAR(*exported->durationSeconds, added.durationSeconds(), 0.2);
    EXPECT_TRUE(exported->hasAudio);
}

TEST_F(ManualEditorRealMediaTest, ACancelledExportLeavesNoFile) {
    // Long enough that the export is still writing when it is cancelled.
    const QString longer = dir.filePath("long take.mp4");
    ASSERT_TRUE(test::makeMedia(
        {"-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=30", "-c:v", "mpeg4", longer}));
    picker.videos.push_back(test::picked(longer));
    state.addClip(TimelineClipType::video);
    ASSERT_TRUE(test::waitUntil([&] { return !state.clips().empty(); }));
    const QString output = dir.filePath("cancelled.mp4");
    state.setOutputPathField(output);

    state.exportTimeline();
    // The file's appearance shows that writing has begun; the next check makes sure the export has
    // not already finished, which would leave nothing to cancel.
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(output); }, 120000));
    ASSERT_TRUE(state.isExporting());
    state.cancelExport();
    EXPECT_EQ(state.statusMessage(), "Export canceled.");

    // The run deletes what ffmpeg had written once ffmpeg has gone.
    ASSERT_TRUE(test::waitUntil([&] { return !QFile::exists(output); }, 20000));
    // Keeps handling events for a second, so a late handler that wrote the file again or replaced
    // the message would be caught.
    QDeadlineTimer settle(1000);
    while (!settle.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(state.statusMessage(), "Export canceled.");
}

}  // namespace
}  // namespace orvella
