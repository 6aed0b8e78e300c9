/*
 * Drives the editor's state object without any widget through adding media, saving and opening
 * projects, and exporting. The tests queue dialog answers on a stage of fakes, call an operation
 * and then answer the probe, thumbnail or render run by hand, which lets them change the document
 * in between. Dialog, probe and thumbnail answers come through futures, so drainEvents() must run
 * before their effect is checked, whereas a render event takes effect within send(). One base
 * fixture holds the stage and an empty editor, and the project and export fixtures open a one-clip
 * project on top of it.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "application/async/ready_future.h"
#include "presentation/manual_editor/editor_stage.h"

namespace orvella {
namespace {

using test::clipAt;
using test::drainEvents;

// An empty optional stands for a value that the probe could not find, which is not the same as
// zero.
MediaMetadata media(std::optional<double> duration, std::optional<double> frameRate,
                    bool hasAudio = true) {
    MediaMetadata metadata;
    metadata.durationSeconds = duration;
    metadata.frameRate = frameRate;
    metadata.hasAudio = hasAudio;
    return metadata;
}

class EditorMediaTest : public ::testing::Test {
protected:
    // Adds a video through the dialog; the clip added, or null.
    const TimelineClip* addVideo(const QString& path) {
        // The answer has to be queued before addClip() opens the dialog. The probe is left
        // unanswered, so the clip returned still has its provisional length.
        stage.picker.videos.push_back(test::picked(path));
        state.addClip(TimelineClipType::video);
        drainEvents();
        return state.selectedClip();
    }

    // The state is built from the stage's services, so the stage must be declared first and is
    // destroyed last.
    test::EditorStage stage;
    ManualEditorScreenState state{stage.services()};
};

TEST_F(EditorMediaTest, VideosGoEndToEndAndTheFirstNamesTheOutput) {
    QSignalSpy tour(&state, &ManualEditorScreenState::videoClipAdded);
    // The path arrives with blanks and quotes around it, and both have to be removed. The name is
    // what follows the last backslash, whatever system the test runs on.
    const TimelineClip* first = addVideo(QStringLiteral("  \"D:\\clips\\beach.mov\" "));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, "D:\\clips\\beach.mov");
    EXPECT_EQ(first->name, "beach.mov");
    EXPECT_EQ(first->timelineStartSeconds, 0);
    // Until the probe answers, a video is taken to be 8 seconds long and without sound.
    EXPECT_EQ(first->trimEndSeconds, 8);
    EXPECT_FALSE(first->hasAudio);
    // The suggestion keeps the clip's folder and replaces the suffix: beach.mov becomes
    // beach_manual_edit.mp4.
    EXPECT_EQ(state.outputPathField(), "D:\\clips\\beach_manual_edit.mp4");
    EXPECT_EQ(state.statusMessage(), "Video clip added.");
    EXPECT_EQ(tour.count(), 1);
    EXPECT_EQ(stage.probe.paths, QStringList{"D:\\clips\\beach.mov"});
    ASSERT_EQ(stage.tools.thumbnails.size(), 1);
    EXPECT_EQ(stage.tools.thumbnails[0].first, QString::fromStdString(first->id));
    // The id is copied because the pointer may not survive the next change to the clip list.
    const std::string firstId = first->id;

    // A path typed by the user must survive the next clip. That clip starts at 8, where the first
    // one provisionally ends.
    state.setOutputPathField("/exports/typed.mp4");
    const TimelineClip* second = addVideo(QStringLiteral("/clips/two.mp4"));
    EXPECT_EQ(second->timelineStartSeconds, 8);
    EXPECT_NE(second->id, firstId);
    EXPECT_EQ(state.outputPathField(), "/exports/typed.mp4");
    // The two added clips are one undo step each. Typing the output path adds none.
    EXPECT_EQ(state.history().undoDepth(), 2);
}

TEST_F(EditorMediaTest, AudioGoesToThePlayheadAndNeverNamesTheOutput) {
    // The playhead can stand at 3 seconds on an empty timeline, and the audio clip starts there
    // instead of at 0.
    state.setPlayhead(3);
    stage.picker.audios.push_back(test::picked(QStringLiteral("/music/song.wav")));
    state.addClip(TimelineClipType::audio);
    drainEvents();
    const TimelineClip* added = state.selectedClip();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, TimelineClipType::audio);
    EXPECT_EQ(added->timelineStartSeconds, 3);
    // Audio has its own provisional length of 12 seconds, and it counts as having sound before any
    // probe has answered.
    EXPECT_EQ(added->trimEndSeconds, 12);
    EXPECT_TRUE(added->hasAudio);
    EXPECT_TRUE(state.outputPathField().isEmpty());
    EXPECT_EQ(state.statusMessage(), "Audio clip added.");
    EXPECT_TRUE(stage.tools.thumbnails.empty());
}

TEST_F(EditorMediaTest, ADialogThatFailsSaysSoAndOneCancelledChangesNothing) {
    // The answers are used up in this order, with a separate queue for audio. A path of nothing
    // but blanks is treated like a cancelled dialog.
    stage.picker.videos.push_back(test::cancelled());
    stage.picker.videos.push_back(test::picked(QStringLiteral("   ")));
    stage.picker.videos.push_back(test::pickerFailed(QStringLiteral("No dialog today.")));
    // A failure without a message of its own makes the editor fall back to its general text.
    stage.picker.audios.push_back(test::pickerFailed(std::nullopt));

    // Covers the first two answers, the cancelled dialog and the blank path. Both must leave the
    // opening status message in place.
    for (int i = 0; i < 2; ++i) {
        state.addClip(TimelineClipType::video);
        drainEvents();
        EXPECT_EQ(state.statusMessage(), "Manual editor ready.");
    }
    state.addClip(TimelineClipType::video);
    drainEvents();
    EXPECT_EQ(state.statusMessage(), "No dialog today.");
    state.addClip(TimelineClipType::audio);
    drainEvents();
    EXPECT_EQ(state.statusMessage(), "Could not open the media picker.");
    EXPECT_TRUE(state.clips().empty());
    EXPECT_EQ(state.history().undoDepth(), 0);
}

TEST_F(EditorMediaTest, AProbeGivesAnUntouchedClipItsFullLengthAndRipplesWhatFollows) {
    // Ids are kept instead of pointers, since the second clip and the probe's answer both change
    // the list.
    const std::string first = addVideo(QStringLiteral("/clips/a.mp4"))->id;
    const std::string second = addVideo(QStringLiteral("/clips/b.mp4"))->id;  // at 8
    const std::int64_t revision = state.previewRevision();

    // The first clip grows from 8 to 23.4 seconds, so the second moves from 8 to 23.4 as well. The
    // rate of 240 is held at 120.
    stage.probe.answers[0].answer(media(23.4, 240));
    drainEvents();

    const TimelineClip* probed = state.clipById(first);
    EXPECT_EQ(probed->trimEndSeconds, 23.4);
    EXPECT_EQ(probed->sourceDurationSeconds, 23.4);
    EXPECT_EQ(probed->sourceFrameRate, 120);
    EXPECT_TRUE(probed->hasAudio);
    EXPECT_NEAR(state.clipById(second)->timelineStartSeconds, 23.4, 1e-9);
    // Still the two steps from adding the clips: the probe's correction is not something the user
    // can undo, and it leaves the preview revision as it was.
    EXPECT_EQ(state.history().undoDepth(), 2);
    EXPECT_EQ(state.previewRevision(), revision);
}

// `before` runs between adding the clip and answering its probe, which is where a user's edit can
// get in. `frameRate` is not looked at when the clip is expected to be gone.
struct ProbeCase {
    const char* name;
    std::function<void(ManualEditorScreenState&, const std::string&)> before;
    Result<MediaMetadata> answer;
    std::optional<double> trimEnd;  // none: the clip is gone
    double frameRate;
};

// Adds the parameter interface to the existing fixture, so the cases use the same addVideo() and
// stage as the plain tests.
class EditorProbeTest : public EditorMediaTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(EditorProbeTest, LandsOnTheClipAsItIsNow) {
    const ProbeCase& c = GetParam();
    const std::string id = addVideo(QStringLiteral("/clips/a.mp4"))->id;
    c.before(state, id);
    stage.probe.answers[0].answer(c.answer);
    drainEvents();
    const TimelineClip* clip = state.clipById(id);
    // Compares presence in both directions: a clip that should be gone fails the test just as one
    // that is missing does.
    ASSERT_EQ(clip != nullptr, c.trimEnd.has_value()) << c.name;
    if (clip != nullptr) {
        EXPECT_NEAR(clip->trimEndSeconds, *c.trimEnd, 1e-9) << c.name;
        EXPECT_EQ(clip->sourceFrameRate, c.frameRate) << c.name;
    }
}

// Goes through updateClip() like an edit in the editor, so the clip no longer counts as untouched
// when the probe answers.
void trimEndTo(ManualEditorScreenState& state, const std::string& id, double seconds) {
    state.updateClip(state.clipById(id)->copyWith({.trimEndSeconds = seconds}));
}

// A new clip starts with a trim end of 8 and a rate of 30, and the expected values follow from
// there. A trim to 5 stays, because the source has 23.4 seconds. A trim to 30 is cut to the
// source's 20. A rate of 0.5 is raised to 1, the lower counterpart of the 120 limit. An empty or
// failed answer leaves 8 and 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorProbeTest,
    ::testing::Values(ProbeCase{"a clip trimmed meanwhile keeps its trim",
                                [](auto& s, const auto& id) { trimEndTo(s, id, 5); },
                                media(23.4, 25), 5, 25},
                      ProbeCase{"a trim past the source end is brought back",
                                [](auto& s, const auto& id) { trimEndTo(s, id, 30); },
                                media(20, 25), 20, 25},
                      ProbeCase{"a rate alone keeps the provisional length",
                                [](auto&, const auto&) {}, media(std::nullopt, 0.5), 8, 1},
                      ProbeCase{"nothing found changes nothing", [](auto&, const auto&) {},
                                media(std::nullopt, std::nullopt), 8, 30},
                      ProbeCase{"a failed probe is silent", [](auto&, const auto&) {},
                                Result<MediaMetadata>::failure("ffprobe: no such file"), 8, 30},
                      ProbeCase{"a clip deleted meanwhile is skipped",
                                [](auto& s, const auto& id) { s.deleteClip(id); }, media(23.4, 25),
                                std::nullopt, 0}));

TEST_F(EditorMediaTest, ThumbnailsLandWithoutHistoryOnClipsThatStillExist) {
    const std::string kept = addVideo(QStringLiteral("/clips/a.mp4"))->id;
    const std::string gone = addVideo(QStringLiteral("/clips/b.mp4"))->id;
    state.deleteClip(gone);
    // Taken after the deletion, which may be a step itself, so that the later comparison shows the
    // effect of the thumbnails alone.
    const std::size_t depth = state.history().undoDepth();

    stage.tools.thumbnailAnswers[0].answer(QStringLiteral("/tmp/thumbs/a.jpg"));
    // The answer for the deleted clip comes last and must neither bring the clip back nor land on
    // the one that remains.
    stage.tools.thumbnailAnswers[1].answer(QStringLiteral("/tmp/thumbs/b.jpg"));
    drainEvents();

    EXPECT_EQ(state.clipById(kept)->thumbnailPath, "/tmp/thumbs/a.jpg");
    EXPECT_EQ(state.clips().size(), 1);
    EXPECT_EQ(state.history().undoDepth(), depth);
}

// The dialog's answer is still on its way when the state is destroyed. Had it been handled after
// all, the picked path would have reached the probe.
TEST_F(EditorMediaTest, AnswersForAClosedEditorAreDropped) {
    auto editor = std::make_unique<ManualEditorScreenState>(stage.services());
    stage.picker.videos.push_back(test::picked(QStringLiteral("/clips/a.mp4")));
    editor->addClip(TimelineClipType::video);
    editor.reset();  // before the dialog's answer arrives
    drainEvents();
    EXPECT_TRUE(stage.probe.paths.isEmpty());
}

class EditorProjectFileTest : public EditorMediaTest {
protected:
    // Opening a linked project leaves no history, so the tests below can count undo steps from 0.
    void SetUp() override {
        test::openWith(stage, state, {clipAt("a", 0, 5)});
        state.setOutputPathField(QStringLiteral("/out/a.mp4"));
    }
};

TEST_F(EditorProjectFileTest, SavingWritesTheFileAndTellsTheLibraryItsFinalPath) {
    QStringList linked;
    // The second constructor argument is the link to the library. It is given the path of the
    // saved file and answers with a status of its own.
    ManualEditorScreenState linking(stage.services(), [&](const QString& path) {
        linked << path;
        return readyFuture(Status::success());
    });
    test::openWith(stage, linking, {clipAt("a", 0, 5)});
    // The folder "Work" does not exist yet, so saving has to create it. The quotes are removed and
    // the suffix is added before the library hears of the path.
    const QString chosen = stage.path(QStringLiteral("Work/promo"));
    stage.picker.saves.push_back(test::picked(QStringLiteral("'") + chosen + QStringLiteral("'")));

    linking.saveProject();
    drainEvents();

    EXPECT_EQ(linking.statusMessage(), "Project saved.");
    EXPECT_EQ(linked, QStringList{chosen + QStringLiteral(".orvproj")});
    // Reads the file back from disk, so the comparison covers both writing and reading.
    const auto reopened = stage.store.open(chosen + QStringLiteral(".orvproj"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(*reopened, linking.buildProject());
    // Saving does not change the document and so adds no undo step.
    EXPECT_EQ(linking.history().undoDepth(), 0);
}

TEST_F(EditorProjectFileTest, SaveMessages) {
    // The same text serves a missing link and a failing one, because in both cases the file itself
    // has been written.
    const QString unlinked = QStringLiteral(
        "Timeline file saved, but the library link could not be updated. Open the saved file "
        "manually.");
    // Without a library link.
    stage.picker.saves.push_back(test::picked(stage.path(QStringLiteral("one"))));
    state.saveProject();
    drainEvents();
    EXPECT_EQ(state.statusMessage(), unlinked);
    EXPECT_TRUE(QFile::exists(stage.path(QStringLiteral("one.orvproj"))));

    // A link that fails.
    ManualEditorScreenState failing(stage.services(), [](const QString&) {
        return readyFuture(Status::failure("library is read-only"));
    });
    stage.picker.saves.push_back(test::picked(stage.path(QStringLiteral("two"))));
    failing.saveProject();
    drainEvents();
    EXPECT_EQ(failing.statusMessage(), unlinked);

    // A folder that cannot be made: a file is in the way.
    QFile blocker(stage.path(QStringLiteral("blocker")));
    // A plain file takes the name that the save would need for its folder, so the folder cannot be
    // created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    stage.picker.saves.push_back(test::picked(stage.path(QStringLiteral("blocker/three"))));
    state.saveProject();
    drainEvents();
    // The reason after the prefix can differ between systems, so it is only required to be there.
    EXPECT_TRUE(state.statusMessage().startsWith("Could not save project: "))
        << state.statusMessage().toStdString();
    EXPECT_GT(state.statusMessage().size(), QStringLiteral("Could not save project: ").size());

    stage.picker.saves.push_back(test::pickerFailed(QStringLiteral("Dialog failed.")));
    state.saveProject();
    drainEvents();
    EXPECT_EQ(state.statusMessage(), "Could not save project: Dialog failed.");

    // A cancelled save keeps even the error message from the attempt before it.
    const QString before = state.statusMessage();
    stage.picker.saves.push_back(test::cancelled());
    state.saveProject();
    drainEvents();
    EXPECT_EQ(state.statusMessage(), before);
}

TEST_F(EditorProjectFileTest, OpeningRestoresTheFileAsOneUndoableStep) {
    // The values differ from those of the project opened in SetUp(), so what is checked below must
    // come from the file.
    ManualEditProject project;
    project.outputPath = "/out/opened.mp4";
    project.width = 1920;
    project.height = 1080;
    project.blurredBackgroundEnabled = false;
    project.clips = {clipAt("x", 0, 3), clipAt("y", 3, 3)};
    const auto saved = stage.store.save(project, stage.path(QStringLiteral("opened")));
    ASSERT_TRUE(saved);
    stage.picker.projects.push_back(test::picked(QStringLiteral(" \"") + *saved + u'"'));

    state.openProject();
    drainEvents();

    EXPECT_EQ(state.statusMessage(), "Project opened.");
    // The preset is found from the stored size: 1920 by 1080 is landscape, where the fixture's
    // project was vertical.
    EXPECT_EQ(state.canvasPreset(), ManualCanvasPreset::landscape);
    EXPECT_FALSE(state.blurredBackgroundEnabled());
    EXPECT_EQ(state.outputPathField(), "/out/opened.mp4");
    // After opening, the last clip in the list is the selected one.
    EXPECT_EQ(state.selectedClipId(), "y");
    ASSERT_EQ(state.history().undoDepth(), 1);
    // A single undo brings back the output path and the clips together, so opening must be
    // recorded as a whole.
    state.undo();
    EXPECT_EQ(state.outputPathField(), "/out/a.mp4");
    EXPECT_EQ(state.clips().size(), 1);
}

TEST_F(EditorProjectFileTest, AFileThatIsNotAProjectIsRefusedWithItsReason) {
    QFile list(stage.path(QStringLiteral("list.orvproj")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // An array is valid JSON, so the refusal comes from the check for an object and not from the
    // parser.
    list.write("[]");
    list.close();
    const ManualEditProject before = state.buildProject();
    stage.picker.projects.push_back(test::picked(list.fileName()));

    state.openProject();
    drainEvents();

    EXPECT_EQ(state.statusMessage(),
              "Could not open project: Project file must contain a JSON object.");
    EXPECT_EQ(state.buildProject(), before);
    EXPECT_EQ(state.history().undoDepth(), 0);

    // A linked project is opened without a dialog or a future, so the result can be checked at
    // once. The message for it differs from the one for a picked file.
    state.openLinkedProject(stage.path(QStringLiteral("missing.orvproj")));
    EXPECT_EQ(state.statusMessage(),
              "Saved timeline could not be opened. Use Open project to locate the file.");
    EXPECT_EQ(state.buildProject(), before);
}

class EditorExportTest : public EditorMediaTest {
protected:
    // The path is given with blanks and quotes, so that the tests can see what the export makes of
    // it.
    void SetUp() override {
        test::openWith(stage, state, {clipAt("a", 0, 5)});
        state.setOutputPathField(QStringLiteral("  \"/out/final cut.mp4\" "));
    }
    // Valid only after exportTimeline() has started a run, and only until that run has ended and
    // the event loop has deleted it.
    ScriptedRenderRun& run() { return *stage.processor.last(); }
};

TEST_F(EditorExportTest, ExportsTheCleanedPathWithProgressAndANotification) {
    QSignalSpy started(&state, &ManualEditorScreenState::exportStarted);
    QSignalSpy offered(&state, &ManualEditorScreenState::publishOffered);
    ASSERT_TRUE(state.canExport());

    state.exportTimeline();

    EXPECT_EQ(state.outputPathField(), "/out/final cut.mp4");
    EXPECT_TRUE(state.isExporting());
    // A queued export has a progress of 0.0. An empty optional would mean that no export is
    // running.
    EXPECT_EQ(state.exportProgress(), 0.0);
    EXPECT_EQ(state.statusMessage(), "Timeline queued.");
    EXPECT_EQ(started.count(), 1);
    ASSERT_EQ(stage.processor.jobs.size(), 1);
    // The job carries the project as it was when the export began, including the cleaned path.
    EXPECT_EQ(stage.processor.jobs[0].project, state.buildProject());

    run().send(RenderProgress::running("Exporting timeline.", 0.5));
    EXPECT_EQ(state.exportProgress(), 0.5);
    EXPECT_EQ(state.statusMessage(), "Exporting timeline.");
    // The completed event alone finishes the export for the editor: the flag, the notification and
    // the offer to publish all follow before the run ends.
    run().send(RenderProgress::completed("Timeline export complete.", "/out/final cut.mp4"));
    EXPECT_FALSE(state.isExporting());
    EXPECT_EQ(state.exportProgress(), 1.0);
    EXPECT_EQ(state.statusMessage(), "Timeline export complete.");
    ASSERT_EQ(stage.notifications.shown.size(), 1);
    EXPECT_EQ(stage.notifications.shown[0],
              std::make_pair(QStringLiteral("Export complete"),
                             QStringLiteral("final cut.mp4 is ready to preview and publish.")));
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered[0][0].toString(), "/out/final cut.mp4");
    EXPECT_EQ(ManualEditorScreenState::suggestedTitle(offered[0][0].toString()), "final cut");
    // The run ends separately, and the event loop then deletes it, which its null pointer shows.
    run().end();
    drainEvents();
    EXPECT_TRUE(stage.processor.runs[0].isNull());
}

TEST_F(EditorExportTest, AFailureIsShownAndNotified) {
    state.exportTimeline();
    run().send(RenderProgress::failed("Media was not found: /media/a.mp4"));
    EXPECT_FALSE(state.isExporting());
    // Tests for an empty optional. A progress of 0.0 would fail here, because it counts as a
    // value.
    EXPECT_FALSE(state.exportProgress());
    EXPECT_EQ(state.statusMessage(), "Media was not found: /media/a.mp4");
    ASSERT_EQ(stage.notifications.shown.size(), 1);
    EXPECT_EQ(stage.notifications.shown[0].first, "Export failed");
    EXPECT_EQ(stage.notifications.shown[0].second, "Media was not found: /media/a.mp4");
}

TEST_F(EditorExportTest, WhileExportingTheDocumentLevelOperationsWait) {
    // Without an edit to undo, canUndo() would be false anyway and prove nothing about the export.
    state.updateClip(state.clipById("a")->copyWith({.volume = 0.5}));
    state.exportTimeline();
    const ManualEditProject before = state.buildProject();
    // Counts the dialogs opened so far, so that one opened by the blocked calls below would be
    // noticed.
    const int dialogs = stage.picker.calls;

    EXPECT_FALSE(state.canUndo());
    EXPECT_FALSE(state.canSave());
    EXPECT_FALSE(state.canExport());
    state.undo();
    state.addTextClip();
    state.addClip(TimelineClipType::video);
    state.saveProject();
    state.openProject();
    state.setCanvasPreset(ManualCanvasPreset::square);
    state.setBlurredBackgroundEnabled(false);
    state.setOutputPathField(QStringLiteral("/elsewhere.mp4"));
    state.exportTimeline();
    // Compares the whole project, so a single blocked call that got through would show.
    EXPECT_EQ(state.buildProject(), before);
    EXPECT_EQ(stage.picker.calls, dialogs);
    EXPECT_EQ(stage.processor.jobs.size(), 1);

    // Timeline edits go on; the export keeps its own copy.
    state.moveClipOnTimeline("a", 2);
    EXPECT_EQ(state.clipById("a")->timelineStartSeconds, 2);
    EXPECT_EQ(stage.processor.jobs[0].project.clips[0].timelineStartSeconds, 0);
}

TEST_F(EditorExportTest, CancellingStopsTheRunAndIgnoresWhatItStillSays) {
    state.exportTimeline();
    // Held through a QPointer, because the run is expected to disappear before the test is over.
    QPointer<ScriptedRenderRun> running = &run();
    state.cancelExport();
    EXPECT_FALSE(state.isExporting());
    EXPECT_FALSE(state.exportProgress());
    EXPECT_EQ(state.statusMessage(), "Export canceled.");
    // Cancelling clears the editor's export state at once, but the run itself lives on until the
    // event loop has let it end.
    ASSERT_TRUE(running);
    EXPECT_EQ(running->cancelCalls, 1);
    drainEvents();
    EXPECT_TRUE(running.isNull());  // it ended and went
    // A second cancel finds no run and must leave the message as it is.
    state.cancelExport();
    EXPECT_EQ(state.statusMessage(), "Export canceled.");
}

TEST_F(EditorExportTest, ARunThatEndsWithoutAWordEndsTheExport) {
    state.exportTimeline();
    // No completed or failed event came before the end. The export must still be released, or the
    // operations it blocks would wait for good, and the last message stays.
    run().end();
    drainEvents();
    EXPECT_FALSE(state.isExporting());
    EXPECT_EQ(state.statusMessage(), "Timeline queued.");
}

TEST_F(EditorExportTest, ClosingTheEditorCancelsItsExport) {
    // Uses an editor of its own, because the fixture's state cannot be destroyed in the middle of
    // a test.
    auto editor = std::make_unique<ManualEditorScreenState>(stage.services());
    test::openWith(stage, *editor, {clipAt("a", 0, 5)});
    editor->setOutputPathField(QStringLiteral("/out/x.mp4"));
    editor->exportTimeline();
    QPointer<ScriptedRenderRun> running = stage.processor.last();
    editor.reset();
    // The run outlives the editor that started it. It is told to cancel once and goes when the
    // event loop has seen it end.
    ASSERT_TRUE(running);
    EXPECT_EQ(running->cancelCalls, 1);
    drainEvents();
    EXPECT_TRUE(running.isNull());
}

TEST_F(EditorExportTest, NothingToExportStartsNothing) {
    // There are two separate reasons not to start: first a path that is blank once cleaned, then a
    // good path with the only clip disabled.
    state.setOutputPathField(QStringLiteral("   "));
    state.exportTimeline();
    state.setOutputPathField(QStringLiteral("/out/x.mp4"));
    state.updateClip(state.clipById("a")->copyWith({.enabled = false}));
    EXPECT_FALSE(state.canExport());
    state.exportTimeline();
    EXPECT_TRUE(stage.processor.jobs.empty());
    EXPECT_FALSE(state.isExporting());
}

}  // namespace
}  // namespace orvella
