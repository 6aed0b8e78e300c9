// The workspace's Auto Render workflow without widgets: choosing sources, the
// output suggestion, trims, presets, the batch with its end (notification,
// notice, result) and cancel. Renders are scripted; pickers answer from a
// script.

#include "presentation/render_home_screen/auto_render_workflow.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "presentation/workspace_stage.h"
#include "support/file_test_support.h"

namespace orvella {
namespace {

using test::drainEvents;
using TrimField = AutoRenderWorkflow::TrimField;
using QueueMark = AutoRenderWorkflow::QueueMark;

// Shared set-up: a stage with scripted services, a temporary folder for paths, and a scripted
// answer to the preset name prompt. Tests hold the workflow in a local variable, so it is
// destroyed before the stage whose services it was given.
class AutoRenderWorkflowTest : public ::testing::Test {
protected:
    // Builds a workflow on the fixture's stage, installs the name prompt and opens it. Calling it
    // twice gives two workflows that share the same services, including the preset store.
    std::unique_ptr<AutoRenderWorkflow> openState() {
        auto state = std::make_unique<AutoRenderWorkflow>(stage.services());
        // The prompt reads nextName when it is called, so a test sets the name just before saving.
        // An empty optional stands for a cancelled prompt; each suggestion is recorded in
        // prompted.
        state->setPresetNamePrompt([this](const QString& suggestion) {
            prompted.push_back(suggestion);
            return readyFuture(nextName);
        });
        state->open();
        // Opening reads the presets, and pending events are delivered here so that tests start
        // from the settled status.
        drainEvents();
        return state;
    }

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    std::string spath(const QString& relative) const { return path(relative).toStdString(); }
    // Plays one picker dialog: the answer is put in the script first, then the workflow asks for
    // it, and draining events delivers the result.
    void pick(AutoRenderWorkflow& state, QStringList paths) {
        stage.picker.videos.push_back({.paths = std::move(paths)});
        state.chooseSourceVideo();
        drainEvents();
    }

    test::WorkspaceStage stage;
    QTemporaryDir dir;
    std::optional<QString> nextName;
    std::vector<QString> prompted;
};

TEST_F(AutoRenderWorkflowTest, OpensWithTheBuiltInPreset) {
    auto simple = openState();
    EXPECT_EQ(simple->draft(), AutoRenderDraft{});
    EXPECT_EQ(simple->renderPreset(), RenderPreset::gameplayShort());
    EXPECT_EQ(simple->renderPreset().id, "gameplay_short_v1");
    EXPECT_EQ(simple->outputResolution(), OutputResolution::vertical);
    EXPECT_EQ(simple->colorStyle(), ColorStyle::vibrant);
    EXPECT_EQ(simple->fields().trimStart, "0:00");
    EXPECT_EQ(simple->fields().sourceAudioVolume, 1.0);
    EXPECT_EQ(simple->fields().overlayAudioVolume, 0.75);
    EXPECT_EQ(simple->statusMessage(), "Ready");
    EXPECT_FALSE(simple->renderProgress());
    EXPECT_FALSE(simple->canRender());

    // Set after the first workflow has opened, so the failure shows up in the second one opened
    // below.
    stage.presets.setLoadFailure("Preset store must contain a JSON object.");
    EXPECT_EQ(openState()->statusMessage(),
              "Could not load edit presets: Preset store must contain a JSON object.");
}

TEST_F(AutoRenderWorkflowTest, ChoosingVideosQueuesNewPathsAndSuggestsAnOutput) {
    auto state = openState();
    // The second path arrives wrapped in spaces and double quotes; both are stripped before it is
    // queued.
    pick(*state, {path("a.mp4"), " \"" + path("b.mp4") + "\" "});
    EXPECT_EQ(state->fields().sourceQueue, (std::vector{spath("a.mp4"), spath("b.mp4")}));
    EXPECT_EQ(state->fields().sourcePath, spath("a.mp4"));
    // The suggestion comes from the first picked path: a.mp4 gives a_shorts.mp4 in the same
    // folder.
    EXPECT_EQ(state->fields().outputPath, spath("a_shorts.mp4"));
    EXPECT_EQ(state->statusMessage(), "2 videos queued.");

    // Overlapping: only the new path joins, but the status counts every pick.
    pick(*state, {path("b.mp4"), path("c.mp4"), "  "});
    // The blank path is neither queued nor counted, so three picks report 2 videos while the queue
    // grows by one.
    EXPECT_EQ(state->fields().sourceQueue,
              (std::vector{spath("a.mp4"), spath("b.mp4"), spath("c.mp4")}));
    EXPECT_EQ(state->statusMessage(), "2 videos queued.");
    // The suggestion moves to b.mp4, the first path of this pick, even though that video was
    // queued already.
    EXPECT_EQ(state->fields().outputPath, spath("b_shorts.mp4"));  // still the suggestion

    pick(*state, {path("d.mp4")});
    EXPECT_EQ(state->statusMessage(), "Video queued.");

    // Nothing chosen changes nothing; a failing dialog says why.
    const QString before = state->statusMessage();
    // An empty list stands for a dialog closed without a choice; the earlier status must stay.
    pick(*state, {});
    EXPECT_EQ(state->statusMessage(), before);
    // An error that carries a message shows it as it is; one without a message falls back to a
    // general text.
    const struct {
        std::optional<QString> message;
        const char* expected;
    } failures[] = {{QStringLiteral("No display"), "No display"},
                    {std::nullopt, "Could not open the video picker."}};
    for (const auto& failure : failures) {
        stage.picker.videos.push_back(
            {.error = FilePickerError{QStringLiteral("dialog_failed"), failure.message}});
        state->chooseSourceVideo();
        drainEvents();
        EXPECT_EQ(state->statusMessage(), failure.expected);
    }
    // a, b, c and d remain: the empty pick and both failures left the queue alone.
    EXPECT_EQ(state->fields().sourceQueue.size(), 4u);
}

TEST_F(AutoRenderWorkflowTest, ACustomOutputStopsSuggestionsUntilEmptiedOrSuggestedAgain) {
    auto state = openState();
    state->setSourcePath(path("one.mp4"));
    EXPECT_EQ(state->fields().outputPath, spath("one_shorts.mp4"));
    state->setSourcePath(path("two.mp4"));
    EXPECT_EQ(state->fields().outputPath, spath("two_shorts.mp4"));

    // A path that differs from the last suggestion counts as the user's own, and both ways of
    // changing the source, typed and picked, must then leave it alone.
    state->setOutputPath(path("mine.mp4"));
    state->setSourcePath(path("three.mp4"));
    pick(*state, {path("four.mp4")});
    EXPECT_EQ(state->fields().outputPath, spath("mine.mp4"));

    // Back to the last suggestion: suggestions follow the source again.
    state->setOutputPath(QString::fromStdString(*state->lastSuggestedOutputPath()));
    state->setSourcePath(path("five.mp4"));
    EXPECT_EQ(state->fields().outputPath, spath("five_shorts.mp4"));
    // The custom path is set again first, so that the blank text after it has something to undo.
    // Spaces alone count as emptied.
    state->setOutputPath(path("mine.mp4"));
    state->setOutputPath("  ");
    state->setSourcePath(path("six.mp4"));
    EXPECT_EQ(state->fields().outputPath, spath("six_shorts.mp4"));
}

TEST_F(AutoRenderWorkflowTest, TheRenderButtonAndWhereEachShortGoes) {
    auto state = openState();
    pick(*state, {path("in/solo.mp4")});
    // Picking a video filled in a suggestion, so it has to be cleared to reach the state with one
    // video and no output.
    state->setOutputPath("");
    EXPECT_FALSE(state->canRender());  // one video needs an output
    // Calling render directly, past the disabled button, must give the reason and pass no job to
    // the processor.
    state->render();
    EXPECT_EQ(state->statusMessage(), "Choose an output path.");
    EXPECT_TRUE(stage.processor.jobs.empty());

    // Two videos need none: each short goes beside its source, and a short
    // already there (from earlier runs) is never replaced.
    test::writeFile(path("in/second_shorts.mp4"), "x");
    // With second_shorts.mp4 and second_shorts_2.mp4 both taken, the next free name is
    // second_shorts_3.mp4.
    test::writeFile(path("in/second_shorts_2.mp4"), "x");
    pick(*state, {path("in/second.mp4")});
    // An empty output lets suggestions return, so the pick above filled the field again and it
    // must be cleared once more.
    state->setOutputPath("");
    EXPECT_TRUE(state->canRender());
    state->render();
    drainEvents();
    // Jobs go out one at a time: the second is handed over after the first completes, which is why
    // the count goes from 1 to 2.
    ASSERT_EQ(stage.processor.jobs.size(), 1u);
    stage.processor.complete(0);
    drainEvents();
    ASSERT_EQ(stage.processor.jobs.size(), 2u);
    EXPECT_EQ(stage.processor.jobs[0].outputPath, spath("in/solo_shorts.mp4"));
    EXPECT_EQ(stage.processor.jobs[1].outputPath, spath("in/second_shorts_3.mp4"));
    // Ends the first batch, so that the render below starts a new one.
    stage.processor.complete(1);
    drainEvents();

    // A batch output without an extension is a folder for every short.
    state->setOutputPath(path("out"));
    // The processor keeps the jobs of the earlier batch, so this one is found at indexes 2 and 3.
    // The numbered names are not needed here, because the taken files lie in the in folder and not
    // in out.
    state->render();
    drainEvents();
    stage.processor.complete(2);
    drainEvents();
    ASSERT_EQ(stage.processor.jobs.size(), 4u);
    EXPECT_EQ(stage.processor.jobs[2].outputPath, spath("out/solo_shorts.mp4"));
    EXPECT_EQ(stage.processor.jobs[3].outputPath, spath("out/second_shorts.mp4"));
}

TEST_F(AutoRenderWorkflowTest, TrimTextIsCheckedAndRewritten) {
    // A plain number is read as seconds, so 90 becomes 1:30. In 1:99 the seconds part is out of
    // range. The last row gives 90 seconds for both start and end, which is refused because the
    // end must be strictly later. Text that cannot be read stays as typed.
    const struct {
        const char* start;
        const char* end;
        const char* status;  // nullptr: the render starts
        const char* startAfter;
    } cases[] = {
        {"abc", "", "Trim start must use m:ss, for example 1:30.", "abc"},
        {"0:05", "1:99", "Trim end must use m:ss, for example 1:30.", "0:05"},
        {"90", "", nullptr, "1:30"},
        {"1:30", "90", "Trim end must be greater than trim start.", "1:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // A new stage for each row keeps the job list of one case out of the next. It is declared
        // before the workflow so that it outlives it.
        test::WorkspaceStage local;
        AutoRenderWorkflow state(local.services());
        state.setSourcePath(path("clip.mp4"));
        state.setTrimText(TrimField::start, c.start);
        state.setTrimText(TrimField::end, c.end);
        state.render();
        // No edit was finished here, so it is render itself that rewrites the start time.
        EXPECT_EQ(state.fields().trimStart, c.startAfter);
        if (c.status != nullptr) {
            EXPECT_EQ(state.statusMessage(), c.status);
            EXPECT_FALSE(state.isRendering());
            EXPECT_TRUE(local.processor.jobs.empty());
        } else {
            EXPECT_TRUE(state.isRendering());
            // The workflow counts as rendering as soon as render returns, but the job reaches the
            // processor once events have run.
            drainEvents();
            ASSERT_EQ(local.processor.jobs.size(), 1u);
            EXPECT_EQ(local.processor.jobs[0].trimStartSeconds, 90);
        }
    }

    // Finishing an edit rewrites a readable time and leaves anything else.
    auto state = openState();
    // 75.5 seconds is one minute and 15.5 seconds, so the fraction survives the rewrite as 1:15.5.
    state->setTrimText(TrimField::end, "75.5");
    state->normalizeTrimTimecode(TrimField::end);
    EXPECT_EQ(state->fields().trimEnd, "1:15.5");
    state->setTrimText(TrimField::start, "soon");
    state->normalizeTrimTimecode(TrimField::start);
    EXPECT_EQ(state->fields().trimStart, "soon");
}

TEST_F(AutoRenderWorkflowTest, SettingsReplaceThePresetWithinTheirRanges) {
    auto state = openState();
    state->setResolution(OutputResolution::landscape);
    EXPECT_EQ(state->renderPreset().composition.width, 1920);
    EXPECT_EQ(state->renderPreset().composition.foregroundHeight, 1080);
    // The frame heights below are worked out against the vertical canvas, 1920 high, so the
    // landscape size must be undone first.
    state->setResolution(OutputResolution::vertical);

    // The band is the fraction times 1920, held between 480 and 1920: 0.5 gives 960, 0.1 would
    // give 192 and is raised to 480, 1.7 is cut to 1920, and 0.31640625 gives 607.5, which becomes
    // 608.
    const struct {
        double fraction;
        int band;
    } frames[] = {{0.5, 960}, {0.1, 480}, {1.7, 1920}, {0.31640625, 608}};
    for (const auto& frame : frames) {
        state->setForegroundFrame(frame.fraction);
        EXPECT_EQ(state->renderPreset().composition.foregroundHeight, frame.band) << frame.fraction;
        // Resizing the band leaves it centred, whichever fraction was given.
        EXPECT_EQ(state->renderPreset().composition.verticalOffset, 0.5);
    }

    // Values outside a range are moved to its nearest end instead of being refused: 1.4 becomes
    // 1.0, -1 becomes 0, a source volume of 2.5 becomes 2.0 and an overlay volume of -0.5 becomes
    // 0.
    state->setSharpness(1.4);
    state->setPanningBlur(-1);
    state->setSourceAudioVolume(2.5);
    state->setOverlayAudioVolume(-0.5);
    state->setMotionInterpolation(true);
    state->setInterpolationQuality(InterpolationQuality::quality);
    state->setMotionBlur(true);
    // Taken after the last setter of this group, so that it shows the result of them all.
    const RenderPreset& preset = state->renderPreset();
    EXPECT_EQ(preset.composition.sharpness, 1.0);
    EXPECT_EQ(preset.exportSettings.panningBlurIntensity, 0.0);
    EXPECT_EQ(state->fields().sourceAudioVolume, 2.0);
    EXPECT_EQ(state->fields().overlayAudioVolume, 0.0);
    EXPECT_EQ(preset.exportSettings.temporalSmoothing, TemporalSmoothingMode::motionInterpolation);
    EXPECT_EQ(preset.exportSettings.interpolationQuality, InterpolationQuality::quality);
    EXPECT_TRUE(preset.exportSettings.motionBlur);
    state->setMotionInterpolation(false);
    // The preset is asked for again, since the one held above was taken before interpolation was
    // switched off.
    EXPECT_EQ(state->renderPreset().exportSettings.temporalSmoothing,
              TemporalSmoothingMode::fpsConversion);
}

TEST_F(AutoRenderWorkflowTest, ASavedPresetBringsItsLookBack) {
    auto state = openState();
    state->setColorStyle(ColorStyle::dark);
    state->setResolution(OutputResolution::square);
    state->setTrimText(TrimField::start, "0:04");
    state->setTrimText(TrimField::end, "0:12.5");
    state->setOverlayAudioVolume(1.5);
    // The outer spaces are trimmed before the name is stored or shown in the status.
    nextName = QStringLiteral("  Night look ");
    state->saveEditPreset();
    drainEvents();
    // The suggested number is one more than the count of saved presets: 1 with an empty list here,
    // 2 further down with one preset saved.
    ASSERT_EQ(prompted, std::vector<QString>{QStringLiteral("Auto edits 1")});
    ASSERT_EQ(state->editPresets().size(), 1u);
    EXPECT_EQ(state->statusMessage(), "Saved Night look.");
    // The store and the workflow's own list must agree after a save.
    EXPECT_EQ(stage.presets.presets(), state->editPresets());
    // A copy, because the list grows and shrinks below while this preset is still needed for
    // applying and deleting.
    const AutoEditPreset saved = state->editPresets()[0];
    EXPECT_EQ(saved.name, "Night look");
    EXPECT_EQ(saved.trimStartSeconds, 4);
    EXPECT_EQ(saved.trimEndSeconds, 12.5);

    // Moves the style, canvas and trim end away from the saved values, so that applying the preset
    // has something to bring back.
    state->setColorStyle(ColorStyle::natural);
    state->setResolution(OutputResolution::landscape);
    state->setTrimText(TrimField::end, "");
    state->applyEditPreset(saved);
    EXPECT_EQ(state->colorStyle(), ColorStyle::dark);
    EXPECT_EQ(state->outputResolution(), OutputResolution::square);
    EXPECT_EQ(state->fields().trimStart, "0:04");
    EXPECT_EQ(state->fields().trimEnd, "0:12.5");
    EXPECT_EQ(state->fields().overlayAudioVolume, 1.5);
    EXPECT_EQ(state->statusMessage(), "Applied Night look.");

    // Values a little off still read as the style; further off, as natural.
    const struct {
        double offset;
        ColorStyle expected;
    } offsets[] = {{0.0005, ColorStyle::dark}, {0.002, ColorStyle::natural}};
    // A preset's style is recognised from its values. A gamma 0.0005 away from dark still matches
    // and 0.002 does not, so the tolerance lies between the two.
    for (const auto& off : offsets) {
        // Each round starts from the saved preset again, so the offsets do not add up.
        AutoEditPreset nearly = saved;
        ShortsCompositionSpec& spec = nearly.renderPreset.composition;
        spec = spec.copyWith({.gamma = spec.gamma + off.offset});
        state->applyEditPreset(nearly);
        EXPECT_EQ(state->colorStyle(), off.expected) << off.offset;
    }

    // A cancelled or blank name saves nothing; names need not be unique.
    for (const std::optional<QString>& name :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("   "))}) {
        nextName = name;
        state->saveEditPreset();
        drainEvents();
    }
    // Still the one save from the start of the test: neither the cancelled prompt nor the blank
    // name reached the store.
    EXPECT_EQ(stage.presets.saves(), 1);
    nextName = QStringLiteral("Night look");
    state->saveEditPreset();
    drainEvents();
    ASSERT_EQ(state->editPresets().size(), 2u);
    EXPECT_EQ(prompted.back(), "Auto edits 2");
    // Deletion goes by id, so two presets that share a name must differ here, or removing one
    // could take the other with it.
    EXPECT_NE(state->editPresets()[0].id, state->editPresets()[1].id);

    state->deleteEditPreset(saved.id);
    drainEvents();
    EXPECT_EQ(state->statusMessage(), "Edit preset removed.");
    ASSERT_EQ(state->editPresets().size(), 1u);
    // The removal has to reach the store as well as the list in memory.
    EXPECT_EQ(stage.presets.presets().size(), 1u);
}

TEST_F(AutoRenderWorkflowTest, PresetStoreFailuresChangeNothing) {
    stage.presets.setSaveFailure("Disk full.");
    auto state = openState();
    nextName = QStringLiteral("Kept");
    state->saveEditPreset();
    drainEvents();
    EXPECT_EQ(state->statusMessage(), "Could not save edit preset: Disk full.");
    // The preset joins the list only if the store accepted it, so the two cannot drift apart after
    // a failed save.
    EXPECT_TRUE(state->editPresets().empty());

    // With the failure lifted the same save goes through; nextName still holds the name. This
    // leaves a preset for the failing delete below.
    stage.presets.setSaveFailure(std::nullopt);
    state->saveEditPreset();
    drainEvents();
    ASSERT_EQ(state->editPresets().size(), 1u);
    stage.presets.setSaveFailure("Read-only folder.");
    state->deleteEditPreset(state->editPresets()[0].id);
    drainEvents();
    EXPECT_EQ(state->statusMessage(), "Could not delete edit preset: Read-only folder.");
    // A delete that the store refuses keeps the preset in the list too.
    EXPECT_EQ(state->editPresets().size(), 1u);
}

TEST_F(AutoRenderWorkflowTest, CopiedEditsPasteBackWithoutTouchingPaths) {
    auto state = openState();
    // Pasting before any copy is a quiet no-op: the opening status stays.
    state->pasteCopiedEdits();
    EXPECT_EQ(state->statusMessage(), "Ready");  // nothing copied yet
    state->setSharpness(0.2);
    state->copyCurrentEdits();
    EXPECT_EQ(state->statusMessage(), "Edits copied.");
    // Sharpness and both paths change after the copy. The paste must bring back 0.2 for sharpness,
    // while paths carried along with the copied edits would show up as the old, empty ones.
    state->setSharpness(0.9);
    state->setSourcePath(path("x.mp4"));
    state->setAudioPath(path("song.m4a"));
    state->pasteCopiedEdits();
    EXPECT_EQ(state->renderPreset().composition.sharpness, 0.2);
    // Pasting reports through the same wording as applying a saved preset, with Copied edits in
    // place of a name.
    EXPECT_EQ(state->statusMessage(), "Applied Copied edits.");
    EXPECT_EQ(state->fields().sourcePath, spath("x.mp4"));
    EXPECT_EQ(state->fields().audioPath, spath("song.m4a"));
}

// Starts each test with three queued videos and no render running. The workflow is a member of
// this derived class, so it is destroyed before the stage in the base class.
class AutoRenderBatchTest : public AutoRenderWorkflowTest {
protected:
    void SetUp() override {
        state = openState();
        pick(*state, {path("a.mp4"), path("b.mp4"), path("c.mp4")});
    }
    std::unique_ptr<AutoRenderWorkflow> state;
};

TEST_F(AutoRenderBatchTest, ABatchRendersInOrderAndEndsWithTheResult) {
    // The spies are connected before the render starts, so they count all signals of the batch.
    QSignalSpy notices(state.get(), &AutoRenderWorkflow::noticeShown);
    QSignalSpy reveal(state.get(), &AutoRenderWorkflow::resultRevealRequested);
    state->render();
    EXPECT_TRUE(state->isRendering());
    EXPECT_FALSE(state->canRender());
    // These values are set by render itself, before events run, so the screen can show the queue
    // at once.
    EXPECT_EQ(state->statusMessage(), "Queued 3 videos.");
    EXPECT_EQ(state->renderProgress(), 0.0);
    drainEvents();

    stage.processor.runs[0]->send(RenderProgress::running("Rendering video.", 0.5));
    EXPECT_EQ(state->statusMessage(), "1/3 a.mp4: Rendering video.");
    // Progress covers the whole batch: no finished videos plus half of the first, divided by
    // three, is about 0.17.
    EXPECT_DOUBLE_EQ(*state->renderProgress(), 0.5 / 3);
    EXPECT_EQ(state->queueMark(spath("a.mp4")), QueueMark::rendering);
    // Queue edits wait for the batch.
    state->removeQueuedSource(spath("a.mp4"));
    state->clearSourceQueue();
    EXPECT_EQ(state->fields().sourceQueue.size(), 3u);

    stage.processor.complete(0);
    drainEvents();
    // The result follows each finished job, so the first short can be shown while the second is
    // rendering.
    EXPECT_EQ(state->lastRenderedPath(), spath("a_shorts.mp4"));
    EXPECT_EQ(state->queueMark(spath("a.mp4")), QueueMark::rendered);
    EXPECT_EQ(state->queueMark(spath("b.mp4")), QueueMark::rendering);
    stage.processor.complete(1);
    drainEvents();
    stage.processor.complete(2);
    drainEvents();

    EXPECT_FALSE(state->isRendering());
    EXPECT_EQ(state->statusMessage(), "Rendered 3 videos.");
    EXPECT_EQ(state->renderProgress(), 1.0);
    EXPECT_EQ(state->lastRenderedPath(), spath("c_shorts.mp4"));
    EXPECT_EQ(state->queueMark(spath("c.mp4")), QueueMark::rendered);
    // One notification covers the batch, not one for each video. The notice and the request to
    // reveal the result also come once.
    ASSERT_EQ(stage.notifications.shown.size(), 1u);
    EXPECT_EQ(stage.notifications.shown[0].first, "Render complete");
    EXPECT_EQ(stage.notifications.shown[0].second, "3 videos are ready to preview and publish.");
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices[0][0].toString(), "Render complete — preview it below before publishing.");
    EXPECT_EQ(reveal.count(), 1);

    // The next render starts without the old result.
    state->render();
    // Checked without draining events: the old result and the rendered marks are cleared by render
    // itself, and the first video is marked as rendering straight away.
    EXPECT_FALSE(state->lastRenderedPath());
    EXPECT_EQ(state->queueMark(spath("a.mp4")), QueueMark::rendering);
}

TEST_F(AutoRenderBatchTest, AFailedJobStopsTheBatchAndSaysSo) {
    QSignalSpy notices(state.get(), &AutoRenderWorkflow::noticeShown);
    state->render();
    drainEvents();
    stage.processor.complete(0);
    drainEvents();
    stage.processor.fail(1, "Source video was not found: b.mp4");
    drainEvents();
    EXPECT_FALSE(state->isRendering());
    // The third video is not started after the second fails.
    EXPECT_EQ(stage.processor.runs.size(), 2u);
    EXPECT_EQ(state->statusMessage(), "Source video was not found: b.mp4");
    // Progress is emptied, not left at the share reached by the first video.
    EXPECT_FALSE(state->renderProgress());
    EXPECT_EQ(state->lastRenderedPath(), spath("a_shorts.mp4"));  // earlier outputs stay
    ASSERT_EQ(stage.notifications.shown.size(), 1u);
    EXPECT_EQ(stage.notifications.shown[0],
              std::make_pair(QStringLiteral("Render failed"),
                             QStringLiteral("Source video was not found: b.mp4")));
    // The notification has the failure in its title, so its body is the bare message; the notice
    // is a single line and puts Render failed in front.
    EXPECT_EQ(notices[0][0].toString(), "Render failed: Source video was not found: b.mp4");
}

TEST_F(AutoRenderBatchTest, CancellingDuringTheSecondOfThreeStopsThereWithoutANotification) {
    state->render();
    drainEvents();
    stage.processor.complete(0);
    drainEvents();
    stage.processor.runs[1]->send(RenderProgress::running("Rendering video.", 0.3));
    const int generation = state->renderGeneration();

    // The checks that follow run before events are drained, so cancelling must update the
    // workflow's state at once, without waiting for the run to stop.
    state->cancelRender();
    EXPECT_EQ(state->renderGeneration(), generation + 1);
    EXPECT_TRUE(state->cancelRequested());
    EXPECT_FALSE(state->isRendering());
    EXPECT_EQ(state->statusMessage(), "Render canceled.");
    EXPECT_FALSE(state->renderProgress());
    // The run must still exist after the cancel, since it has its own clean-up to do; the check
    // also guards the access on the next line.
    ASSERT_TRUE(stage.processor.runs[1]);
    EXPECT_TRUE(stage.processor.runs[1]->isCancelled());  // the run deletes its partial file
    EXPECT_EQ(state->lastRenderedPath(), spath("a_shorts.mp4"));

    // The stopped run cleans up and ends; nothing of it reaches the workspace.
    stage.processor.runs[1]->end();
    drainEvents();
    // Two runs, not three: the end of the cancelled run must not be taken as the signal to start
    // the next video.
    EXPECT_EQ(stage.processor.runs.size(), 2u);
    EXPECT_EQ(state->statusMessage(), "Render canceled.");
    EXPECT_TRUE(stage.notifications.shown.empty());
    // The queue and settings survive a cancel, so another render can start straight away.
    EXPECT_TRUE(state->canRender());
}

TEST_F(AutoRenderWorkflowTest, OneVideoIsNamedInTheNotification) {
    auto state = openState();
    state->setSourcePath(path("holiday clip.mov"));
    state->render();
    // A single video gets the plain Queued, without the count used for a batch.
    EXPECT_EQ(state->statusMessage(), "Queued");
    drainEvents();
    stage.processor.complete(0);
    drainEvents();
    EXPECT_EQ(state->statusMessage(), "Render complete.");
    ASSERT_EQ(stage.notifications.shown.size(), 1u);
    // The text has the file name without its folder, and shows that a .mov source still gives an
    // .mp4 short.
    EXPECT_EQ(stage.notifications.shown[0].second,
              "holiday clip_shorts.mp4 is ready to preview and publish.");
}

}  // namespace
}  // namespace orvella
