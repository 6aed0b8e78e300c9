/*
 * Exercises the manual editor's screen state through its public operations, with no widgets in
 * these tests: a clip list is opened, one or more edits are made, and the resulting clips,
 * selection, playhead, messages, signals and undo depth are compared. Two kinds of test share one
 * fixture. Some follow an accepted edit in numbers; others pass an operation to a common check
 * that it returns false and leaves the project, the view and the history alone. Undo depth matters
 * throughout, since it shows whether a user action became one step, several or none.
 */
#include <functional>
#include <optional>
#include <string>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "presentation/manual_editor/editor_stage.h"

namespace orvella {
namespace {

using test::clipAt;

// Holds a fresh stage and state for each test, as gtest builds a new fixture object every time.
// Tests call open before they act; a second open within a test replaces the clips.
class EditorTimelineTest : public ::testing::Test {
protected:
    void open(TimelineClipList clips) { test::openWith(stage, state, std::move(clips)); }
    // An unknown id fails the test but still returns a reference, to an empty static clip, so the
    // remaining expectations run without dereferencing null. Tests call this again after each edit
    // instead of keeping the reference.
    const TimelineClip& clip(const std::string& id) {
        const TimelineClip* found = state.clipById(id);
        EXPECT_NE(found, nullptr) << id;
        static const TimelineClip none;
        return found != nullptr ? *found : none;
    }

    // Must stay declared above state: members are built in declaration order and destroyed in
    // reverse, and state is constructed from the services this object hands out.
    test::EditorStage stage;
    ManualEditorScreenState state{stage.services()};
};

// The existing title sits on text track 2 and ends at 2 s, so a new clip at 3.5 s fits there
// without being pushed aside, and its start can be compared exactly with the playhead.
TEST_F(EditorTimelineTest, AddsFiveSecondsOfTextAtThePlayheadOnTheTopTextTrack) {
    TimelineClip upper = clipAt("title", 0, 2, TimelineClipType::text, 2);
    upper.text = TextSpec::newOverlay();
    open({upper});
    state.setPlayhead(3.5);
    QSignalSpy tour(&state, &ManualEditorScreenState::textClipAdded);

    state.addTextClip();

    const TimelineClip* added = state.selectedClip();
    // Fatal on purpose, because every line after it dereferences the pointer.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, TimelineClipType::text);
    EXPECT_EQ(added->name, "Text overlay");
    EXPECT_EQ(added->trackIndex, 2);
    EXPECT_EQ(added->timelineStartSeconds, 3.5);
    EXPECT_EQ(added->durationSeconds(), 5);
    EXPECT_EQ(added->text, TextSpec::newOverlay());
    // The comparison above calls the same factory on both sides and would pass whatever the
    // default wording was, so the literal pins the text the user sees.
    EXPECT_EQ(added->text->content, "Your text");
    EXPECT_NE(added->id, upper.id);
    EXPECT_EQ(state.statusMessage(), "Text overlay added.");
    EXPECT_EQ(state.history().undoDepth(), 1);
    EXPECT_EQ(tour.count(), 1);
}

// An operation the editor refuses, and what it is called with.
struct RefusedCase {
    // Streamed into each expectation, since the tests run many cases through the same lines and a
    // failure would otherwise not tell which one broke.
    const char* name;
    // Returns the operation's own result, where false means refused. The generic lambdas below
    // convert to this type because each of them is called with the screen state.
    std::function<bool(ManualEditorScreenState&)> act;
};

// What every refusal guarantees: it says so, and nothing changed, nothing was
// emitted, nothing was recorded.
void expectRefused(ManualEditorScreenState& state, const RefusedCase& refused) {
    // The snapshots are values taken before the call, so they can't follow a change made by the
    // operation. Together they cover the clips and settings in the project as well as the
    // selection, playhead and view.
    const ManualEditProject before = state.buildProject();
    const std::size_t depth = state.history().undoDepth();
    const std::optional<std::string> selected = state.selectedClipId();
    const double playhead = state.playheadSeconds();
    const EditorView view = state.view();
    // Created after the caller's setup and right before the operation, so signals from opening
    // clips or moving the playhead are not counted.
    QSignalSpy changed(&state, &ManualEditorScreenState::changed);

    EXPECT_FALSE(refused.act(state)) << refused.name;

    EXPECT_EQ(state.buildProject(), before) << refused.name;
    EXPECT_EQ(state.selectedClipId(), selected) << refused.name;
    EXPECT_EQ(state.playheadSeconds(), playhead) << refused.name;
    EXPECT_EQ(state.view(), view) << refused.name;
    EXPECT_EQ(state.history().undoDepth(), depth) << refused.name;
    EXPECT_EQ(changed.count(), 0) << refused.name;
}

// Every operation that would change a locked clip.
class LockedClipTest : public EditorTimelineTest,
                       public ::testing::WithParamInterface<RefusedCase> {};

// The locked clip covers 2-8 s and the playhead stands at 5, well inside it, so a split would be
// possible if the clip were unlocked. The second clip is on track 1, which leaves the locked one
// as the sole target for a transition dropped on track 0.
TEST_P(LockedClipTest, IgnoresEverythingButUnlocking) {
    TimelineClip locked = clipAt("locked", 2, 6);
    locked.locked = true;
    open({locked, clipAt("other", 10, 2, TimelineClipType::video, 1)});
    state.setPlayhead(5);
    expectRefused(state, GetParam());
}

// No name generator is given, so gtest numbers the cases by position, and the readable name comes
// from the failure text. The last three cases use an id that doesn't exist, which must be refused
// in the same silent way as a locked clip.
INSTANTIATE_TEST_SUITE_P(
    Operations, LockedClipTest,
    ::testing::Values(
        RefusedCase{"move", [](auto& s) { return s.moveClipOnTimeline("locked", 1); }},
        RefusedCase{"trim start", [](auto& s) { return s.trimClipStartOnTimeline("locked", 1); }},
        RefusedCase{"trim end", [](auto& s) { return s.trimClipEndOnTimeline("locked", -1); }},
        RefusedCase{"canvas move", [](auto& s) { return s.moveClipOnCanvas("locked", 0.2, 0.1); }},
        RefusedCase{
            "inspector edit",
            [](auto& s) { return s.updateClip(s.clipById("locked")->copyWith({.volume = 0.5})); }},
        RefusedCase{"unlock with another change",
                    [](auto& s) {
                        // An edit that unlocks and changes something else is refused as a whole;
                        // neither the volume nor the lock may go through.
                        return s.updateClip(
                            s.clipById("locked")->copyWith({.volume = 0.5, .locked = false}));
                    }},
        RefusedCase{"split", [](auto& s) { return s.splitClip("locked"); }},
        RefusedCase{"duplicate", [](auto& s) { return s.duplicateClip("locked"); }},
        RefusedCase{
            "transition onto it",
            [](auto& s) { return s.dropTransitionOnTimeline(TimelineTransition::dissolve, 0, 2); }},
        RefusedCase{"missing clip", [](auto& s) { return s.moveClipOnTimeline("nobody", 1); }},
        RefusedCase{"select a missing clip", [](auto& s) { return s.selectClip("nobody"); }},
        RefusedCase{"delete a missing clip", [](auto& s) { return s.deleteClip("nobody"); }}));

// Refusals of unlocked clips and of the editor's settings. "a" runs 0-5 on
// video track 0 from a source of 5 s and is selected, the playhead stands at
// 0.05 s, and of two canvas changes one is undone (so undo and redo could
// both act).
class RefusedOperationTest : public EditorTimelineTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

// The output path is set before the canvas changes because undo brings back the path recorded with
// each step; set between the last change and the undo, it would be lost. Undoing landscape leaves
// square as the current canvas, which is what the "canvas it has" case asks for.
TEST_P(RefusedOperationTest, SaysSoAndChangesNothing) {
    TimelineClip a = clipAt("a", 0, 5);
    a.sourceDurationSeconds = 5;
    open({a, clipAt("song", 0, 8, TimelineClipType::audio)});
    state.setOutputPathField(QStringLiteral("/out/cut.mp4"));
    state.setCanvasPreset(ManualCanvasPreset::square);
    state.setCanvasPreset(ManualCanvasPreset::landscape);
    state.undo();
    state.selectClip("a");
    state.setPlayhead(0.05);
    // Guards the setup: undo and redo must both be available, so that a refusal which wrongly
    // touched either side of the history has something to disturb.
    ASSERT_TRUE(state.canUndo() && state.canRedo());
    expectRefused(state, GetParam());
}

// Many of these requests are limited first and compared afterwards. Moving "a" by -1 from 0 stays
// at 0, and trimming its end by 2 stays at the source's 5 s, so the result equals the current clip
// and counts as no change. Others simply ask for the value already set.
INSTANTIATE_TEST_SUITE_P(
    Operations, RefusedOperationTest,
    ::testing::Values(
        RefusedCase{"split within a tenth of the start", [](auto& s) { return s.splitClip("a"); }},
        RefusedCase{"split a missing clip", [](auto& s) { return s.splitClip("b"); }},
        RefusedCase{"duplicate a missing clip", [](auto& s) { return s.duplicateClip("b"); }},
        RefusedCase{"move before the timeline's start",
                    [](auto& s) { return s.moveClipOnTimeline("a", -1); }},
        RefusedCase{"trim the start before the source's start",
                    [](auto& s) { return s.trimClipStartOnTimeline("a", -1); }},
        RefusedCase{"trim the end past the source's end",
                    [](auto& s) { return s.trimClipEndOnTimeline("a", 2); }},
        RefusedCase{"trim a missing clip",
                    [](auto& s) { return s.trimClipEndOnTimeline("b", -1); }},
        RefusedCase{"a canvas move by nothing",
                    [](auto& s) { return s.moveClipOnCanvas("a", 0, 0); }},
        RefusedCase{"an inspector edit that changes nothing",
                    [](auto& s) { return s.updateClip(*s.clipById("a")); }},
        RefusedCase{"audio dropped on a video track",
                    [](auto& s) {
                        // Passes a clip that is on the timeline as the dropped media; its audio
                        // type against a video track is what gets it refused.
                        return s.dropMediaClipOnTimeline(*s.clipById("song"),
                                                         TimelineClipType::video, 0, 6);
                    }},
        RefusedCase{
            "a transition onto the clip at 0",
            [](auto& s) { return s.dropTransitionOnTimeline(TimelineTransition::dissolve, 0, 1); }},
        RefusedCase{
            "a transition onto an empty track",
            [](auto& s) { return s.dropTransitionOnTimeline(TimelineTransition::dissolve, 3, 1); }},
        RefusedCase{"the canvas it has",
                    [](auto& s) { return s.setCanvasPreset(ManualCanvasPreset::square); }},
        RefusedCase{"Blur BG as it is",
                    [](auto& s) { return s.setBlurredBackgroundEnabled(true); }},
        RefusedCase{"the view on show", [](auto& s) { return s.setView(EditorView::edit); }},
        RefusedCase{"the output path it has",
                    [](auto& s) { return s.setOutputPathField(QStringLiteral("/out/cut.mp4")); }}));

// With a clip opened and nothing edited there is no step in either direction, so both calls must
// return false instead of reporting success.
TEST_F(EditorTimelineTest, UndoAndRedoWithoutHistoryAreRefused) {
    open({clipAt("a", 0, 5)});
    expectRefused(state, {"undo", [](auto& s) { return s.undo(); }});
    expectRefused(state, {"redo", [](auto& s) { return s.redo(); }});
}

// Two canvas changes and one undo leave a step on both sides of the history, so undo and redo are
// refused because of the export and not for lack of anything to do.
TEST_F(EditorTimelineTest, AnExportHoldsTheHistoryAndTheProjectsSettings) {
    open({clipAt("a", 0, 5)});
    state.setCanvasPreset(ManualCanvasPreset::square);
    state.setCanvasPreset(ManualCanvasPreset::landscape);
    state.undo();
    state.setOutputPathField(QStringLiteral("/out/cut.mp4"));
    state.exportTimeline();
    // Without a running export the operations below would succeed, and the failures would point at
    // the wrong cause.
    ASSERT_TRUE(state.isExporting());
    // Each request differs from the current value, for example vertical while the canvas is
    // square, so that "nothing to change" can't be the reason for the refusal.
    const RefusedCase held[] = {
        {"undo", [](auto& s) { return s.undo(); }},
        {"redo", [](auto& s) { return s.redo(); }},
        {"canvas", [](auto& s) { return s.setCanvasPreset(ManualCanvasPreset::vertical); }},
        {"Blur BG", [](auto& s) { return s.setBlurredBackgroundEnabled(false); }},
        {"view", [](auto& s) { return s.setView(EditorView::preview); }},
        {"output path", [](auto& s) { return s.setOutputPathField(QStringLiteral("/out/b.mp4")); }},
        {"Add text", [](auto& s) { return s.addTextClip(); }},
    };
    for (const RefusedCase& refused : held) {
        expectRefused(state, refused);
    }
    // Timeline edits stay possible.
    EXPECT_TRUE(state.moveClipOnTimeline("a", 1));
}

// Counterpart to the refused "unlock with another change": the lock has to be lifted in an edit of
// its own, and the volume follows in a second one. That makes two undo steps.
TEST_F(EditorTimelineTest, UnlockingIsTheOneEditALockedClipTakes) {
    TimelineClip locked = clipAt("locked", 2, 6);
    locked.locked = true;
    open({locked});
    EXPECT_TRUE(state.updateClip(clip("locked").copyWith({.locked = false})));
    EXPECT_FALSE(clip("locked").locked);
    EXPECT_TRUE(state.updateClip(clip("locked").copyWith({.volume = 0.5})));
    EXPECT_EQ(state.history().undoDepth(), 2);
}

// Volume is limited to 2 before the edit is compared with the clip. A request for 3.0 is stored as
// 2 and counts as one change; a later 2.5 also becomes 2, equals what is stored and is refused, so
// the depth stays at 1.
TEST_F(EditorTimelineTest, AnEditIsNormalisedAndOneThatChangesNothingIsRefused) {
    open({clipAt("a", 0, 5)});
    const std::int64_t revision = state.previewRevision();
    EXPECT_TRUE(state.updateClip(clip("a").copyWith({.volume = 3.0})));
    EXPECT_EQ(clip("a").volume, 2);
    EXPECT_EQ(state.previewRevision(), revision + 1);
    // Asking for more than the maximum again leaves the clip as it is.
    EXPECT_FALSE(state.updateClip(clip("a").copyWith({.volume = 2.5})));
    EXPECT_EQ(state.history().undoDepth(), 1);
}

// The signal depends on the wording alone. Changing the size to 80 is an edit of the same text
// spec but emits nothing, while new content emits once.
TEST_F(EditorTimelineTest, EditingTextContentCuesTheTour) {
    TimelineClip text = clipAt("t", 0, 5, TimelineClipType::text);
    text.text = TextSpec::newOverlay();
    open({text});
    QSignalSpy edited(&state, &ManualEditorScreenState::textContentEdited);
    state.updateClip(clip("t").copyWith({.text = clip("t").text->copyWith({.size = 80})}));
    EXPECT_EQ(edited.count(), 0);
    state.updateClip(clip("t").copyWith({.text = clip("t").text->copyWith({.content = "Hi"})}));
    EXPECT_EQ(edited.count(), 1);
}

// The three moves take three paths: snapping to an edge, landing free, and being pushed off
// another clip. In the last, b would cover 2.4-4.4 with its centre at 3.4, right of a's centre at
// 2.5, so it goes to a's end at 5.
TEST_F(EditorTimelineTest, MovesSnapToNeighboursAndStayOffThem) {
    open({clipAt("a", 0, 5), clipAt("b", 8, 2)});
    state.setPlayhead(20);
    state.moveClipOnTimeline("b", -2.7);  // 5.3: 0.3 s from a's end
    EXPECT_EQ(clip("b").timelineStartSeconds, 5);
    state.moveClipOnTimeline("b", 1.4);  // nothing within 0.35 s of 6.4
    // Compared with a tolerance because the position is a floating-point sum of 5 and 1.4, while
    // the snapped positions take a neighbour's edge exactly.
    EXPECT_NEAR(clip("b").timelineStartSeconds, 6.4, 1e-9);
    state.moveClipOnTimeline("b", -4);  // 2.4 lies on a, its centre right of a's: after a
    EXPECT_EQ(clip("b").timelineStartSeconds, 5);
    EXPECT_EQ(state.history().undoDepth(), 3);
}

// The clip shows source 1-7 at timeline 2-8. Cutting 1.5 s from the front moves both the start and
// the in-point by 1.5, which keeps the end at 8 and every remaining frame at its place in time.
TEST_F(EditorTimelineTest, TrimmingTheStartMovesInPointAndStartTogether) {
    TimelineClip a = clipAt("a", 2, 6);
    a.trimStartSeconds = 1;
    a.trimEndSeconds = 7;
    open({a, clipAt("short", 0, 0.05, TimelineClipType::audio)});
    state.trimClipStartOnTimeline("a", 1.5);
    EXPECT_EQ(clip("a").timelineStartSeconds, 3.5);
    EXPECT_EQ(clip("a").trimStartSeconds, 2.5);
    EXPECT_EQ(clip("a").endSeconds(), 8);
    // Only 2.5 s of source lie before the in-point, so the start goes back by 2.5, from 3.5 to 1,
    // and not by the requested 10.
    state.trimClipStartOnTimeline("a", -10);  // back to the in-point 0 at most
    EXPECT_EQ(clip("a").trimStartSeconds, 0);
    EXPECT_EQ(clip("a").timelineStartSeconds, 1);
    state.trimClipStartOnTimeline("a", 100);  // leaves 0.1 s
    EXPECT_NEAR(clip("a").durationSeconds(), 0.1, 1e-9);

    const std::size_t depth = state.history().undoDepth();
    // At 0.05 s the clip is already below the 0.1 s that a trim must leave, so the request is
    // refused and records no step.
    state.trimClipStartOnTimeline("short", 0.01);  // too short to trim at all
    EXPECT_EQ(state.history().undoDepth(), depth);
}

// A follower starts exactly where the trimmed clip ends. Here b does, so b and the clips after it
// on that track shift by the same 2 s: b goes from 5 to 3 and c from 9 to 7, which keeps the 1 s
// gap between them. The clip on track 1 stays at 5 although it starts at the same moment.
TEST_F(EditorTimelineTest, TrimmingTheEndRipplesFollowersInTheSameStep) {
    open({clipAt("a", 0, 5), clipAt("b", 5, 3), clipAt("c", 9, 2), clipAt("up", 5, 2, {}, 1),
          clipAt("gap", 20, 1, TimelineClipType::audio)});
    const ManualEditProject before = state.buildProject();

    state.trimClipEndOnTimeline("a", -2);

    EXPECT_EQ(clip("a").endSeconds(), 3);
    EXPECT_EQ(clip("b").timelineStartSeconds, 3);
    EXPECT_EQ(clip("c").timelineStartSeconds, 7);
    EXPECT_EQ(clip("up").timelineStartSeconds, 5);
    ASSERT_EQ(state.history().undoDepth(), 1);
    // One undo has to bring back the trim and the shifted followers together; comparing whole
    // projects also covers the clips that have no expectation of their own.
    state.undo();
    EXPECT_EQ(state.buildProject(), before);
}

// The 1 s gap between a's end at 5 and the next clip at 6 means nothing is attached to a, so
// shortening a leaves the other clip where it is.
TEST_F(EditorTimelineTest, TrimmingTheEndWithoutAFollowerMovesNothingElse) {
    open({clipAt("a", 0, 5), clipAt("later", 6, 3)});
    state.trimClipEndOnTimeline("a", -2);
    EXPECT_EQ(clip("later").timelineStartSeconds, 6);
    state.trimClipEndOnTimeline("a", 5000);  // an unknown source lasts an hour
    EXPECT_EQ(clip("a").trimEndSeconds, 3600);
}

// A video clip stores the offset as given, but a text clip stores pixels, so the same move is
// scaled by half the canvas: 0.5 x 540 = 270 and -0.25 x 960 = -240.
TEST_F(EditorTimelineTest, CanvasMovesAreInHalfCanvasUnits) {
    TimelineClip text = clipAt("t", 0, 5, TimelineClipType::text);
    text.text = TextSpec::newOverlay();
    open({clipAt("v", 0, 5), text});
    state.moveClipOnCanvas("v", 0.5, -0.25);
    EXPECT_EQ(clip("v").transform.x, 0.5);
    EXPECT_EQ(clip("v").transform.y, -0.25);
    state.moveClipOnCanvas("t", 0.5, -0.25);  // 1080 x 1920
    EXPECT_EQ(clip("t").text->x, 270);
    EXPECT_EQ(clip("t").text->y, -240);
    // Would reach 270 + 5400 pixels; the position is held at half the canvas width, 540.
    state.moveClipOnCanvas("t", 10, 0);
    EXPECT_EQ(clip("t").text->x, 540);
}

TEST_F(EditorTimelineTest, SplitsAtThePlayheadWithANewId) {
    TimelineClip fast = clipAt("fast", 1, 10);
    fast.motion.speed = 2;  // 1-6 on the timeline
    open({fast, clipAt("next", 7, 1)});
    // Only 0.05 s after the clip's start, which is within the tenth of a second where a split is
    // refused, so the clip count stays at 2.
    state.setPlayhead(1.05);
    state.splitClip("fast");
    EXPECT_EQ(state.clips().size(), 2);

    state.setPlayhead(4);
    state.splitClip("fast");

    ASSERT_EQ(state.clips().size(), 3);
    // The halves share the cut point in the source: 3 s on the timeline at speed 2 are 6 s of
    // source. The first half ends there and the second begins there, so nothing is lost or
    // repeated.
    EXPECT_EQ(state.clips()[0].trimEndSeconds, 6);
    const TimelineClip& second = state.clips()[1];
    EXPECT_EQ(second.trimStartSeconds, 6);  // 3 s in at speed 2
    EXPECT_EQ(second.timelineStartSeconds, 4);
    EXPECT_NE(second.id, "fast");
    EXPECT_EQ(state.selectedClipId(), second.id);
    EXPECT_EQ(state.statusMessage(), "Clip split.");
}

// The copy would start at a's end, 5, but b occupies 5-8 on that track, so it moves on to b's end
// at 8. The playhead and the selection go with it.
TEST_F(EditorTimelineTest, DuplicatesRightAfterTheClipPastWhatIsInTheWay) {
    TimelineClip original = clipAt("a", 0, 5);
    original.locked = false;
    open({original, clipAt("b", 5, 3)});
    state.duplicateClip("a");
    ASSERT_EQ(state.clips().size(), 3);
    const TimelineClip& copy = state.clips()[2];
    EXPECT_EQ(copy.timelineStartSeconds, 8);
    EXPECT_NE(copy.id, "a");
    EXPECT_EQ(state.selectedClipId(), copy.id);
    EXPECT_EQ(state.playheadSeconds(), 8);
    EXPECT_EQ(state.statusMessage(), "Clip duplicated.");
    state.duplicateClip(copy.id);
    EXPECT_NE(state.clips()[3].id, copy.id);
}

// Removing b shortens the timeline, and a playhead left beyond the new end has to be pulled back.
// The timeline is still 10 s long although the remaining clip ends at 5, so the playhead lands on
// 10 and not on 5.
TEST_F(EditorTimelineTest, DeletingSelectsTheLastClipAndKeepsThePlayheadOnTheTimeline) {
    open({clipAt("a", 0, 5), clipAt("b", 20, 10)});
    state.setPlayhead(31);
    state.deleteClip("b");
    EXPECT_EQ(state.selectedClipId(), "a");
    EXPECT_EQ(state.timelineDuration(), 10);
    EXPECT_EQ(state.playheadSeconds(), 10);
    EXPECT_EQ(state.statusMessage(), "Clip removed.");
    state.deleteClip("a");
    // With no clip left there is nothing to fall back on, so the selection becomes empty.
    EXPECT_FALSE(state.selectedClipId());
}

// The clip covers 2-6. From 7 the playhead jumps to the clip's start at 2. Selecting is not an
// edit: it neither raises the preview revision nor adds an undo step.
TEST_F(EditorTimelineTest, SelectingMovesThePlayheadOnlyFromOutsideTheClip) {
    open({clipAt("a", 2, 4)});
    state.setPlayhead(6);  // its end counts as inside
    state.selectClip("a");
    EXPECT_EQ(state.playheadSeconds(), 6);
    state.setPlayhead(7);
    const std::int64_t revision = state.previewRevision();
    state.selectClip("a");
    EXPECT_EQ(state.playheadSeconds(), 2);
    EXPECT_EQ(state.previewRevision(), revision);
    EXPECT_EQ(state.history().undoDepth(), 0);
}

// The dropped clip keeps the bin clip's look, such as its contrast, but gets its own id and is
// unlocked, since a locked copy could not be edited after the drop.
TEST_F(EditorTimelineTest, DropsACopyOfABinClipOnTracksOfItsKind) {
    open({clipAt("a", 0, 5)});
    TimelineClip bin = clipAt("beach", 0, 4);
    bin.name = "beach.mov";
    bin.colorGrade.contrast = 1.3;
    bin.locked = true;

    // A video clip aimed at an audio track adds nothing, so the count stays at 1.
    state.dropMediaClipOnTimeline(bin, TimelineClipType::audio, 0, 9);
    EXPECT_EQ(state.clips().size(), 1);

    const std::int64_t revision = state.previewRevision();
    state.dropMediaClipOnTimeline(bin, TimelineClipType::video, 1, 5.2);
    ASSERT_EQ(state.clips().size(), 2);
    const TimelineClip& dropped = state.clips()[1];
    EXPECT_NE(dropped.id, "beach");
    EXPECT_EQ(dropped.trackIndex, 1);
    // The edge snapped to belongs to a clip on track 0 while the drop is on track 1, so snapping
    // looks across tracks. The message below reports the snapped time, not the requested 5.2.
    EXPECT_EQ(dropped.timelineStartSeconds, 5);  // snapped to a's end
    EXPECT_FALSE(dropped.locked);
    EXPECT_EQ(dropped.colorGrade.contrast, 1.3);
    EXPECT_EQ(state.selectedClipId(), dropped.id);
    EXPECT_EQ(state.playheadSeconds(), 5);
    EXPECT_EQ(state.previewRevision(), revision + 1);
    EXPECT_EQ(state.statusMessage(), "beach.mov placed at 5.0s.");
}

// Applying a transition also closes a small gap: b moves from 5.3 back to 5 so that it touches a.
// Passing a source id makes the drop a move, which resets the source clip to a plain cut and gives
// the transition to the new target.
TEST_F(EditorTimelineTest, DroppedTransitionsGoToTheNearestClipAndMoveFromTheirSource) {
    open({clipAt("a", 0, 5)});
    state.dropTransitionOnTimeline(TimelineTransition::dissolve, 0, 1);
    EXPECT_EQ(state.history().undoDepth(), 0);  // a clip at 0 never takes one

    open({clipAt("a", 0, 5), clipAt("b", 5.3, 3.7), clipAt("c", 12, 3)});
    state.dropTransitionOnTimeline(TimelineTransition::dissolve, 0, 6);
    EXPECT_EQ(clip("b").transition, TimelineTransition::dissolve);
    EXPECT_EQ(clip("b").timelineStartSeconds, 5);
    EXPECT_EQ(state.selectedClipId(), "b");
    EXPECT_EQ(state.playheadSeconds(), 5);
    EXPECT_EQ(state.statusMessage(), "Cross Dissolve applied to b.");

    state.dropTransitionOnTimeline(TimelineTransition::dissolve, 0, 11, std::string("b"));
    EXPECT_EQ(clip("b").transition, TimelineTransition::cut);
    EXPECT_EQ(clip("c").transition, TimelineTransition::dissolve);
    // Clearing b and setting c is one step, so the two drops make two entries.
    EXPECT_EQ(state.history().undoDepth(), 2);
}

// Setting the output path adds no step of its own, yet each step remembers the path in force when
// it was made. The blur change therefore brings back the second path and the canvas change the
// first.
TEST_F(EditorTimelineTest, UndoRestoresOutputPathCanvasAndBlurWithTheClips) {
    open({clipAt("a", 0, 5)});
    state.setOutputPathField("/out/first.mp4");
    state.setCanvasPreset(ManualCanvasPreset::square);
    state.setOutputPathField("/out/second.mp4");
    state.setBlurredBackgroundEnabled(false);
    state.setBlurredBackgroundEnabled(false);  // no change, no entry
    ASSERT_EQ(state.history().undoDepth(), 2);

    state.undo();
    EXPECT_TRUE(state.blurredBackgroundEnabled());
    EXPECT_EQ(state.canvasPreset(), ManualCanvasPreset::square);
    EXPECT_EQ(state.outputPathField(), "/out/second.mp4");
    EXPECT_EQ(state.statusMessage(), "Undo applied.");
    state.undo();
    EXPECT_EQ(state.canvasPreset(), ManualCanvasPreset::vertical);
    EXPECT_EQ(state.outputPathField(), "/out/first.mp4");
    state.redo();
    EXPECT_EQ(state.canvasPreset(), ManualCanvasPreset::square);
    EXPECT_EQ(state.statusMessage(), "Redo applied.");

    // After two undos and one redo the blur change could still be redone. A new edit discards it,
    // because it no longer follows from the current state.
    state.addTextClip();
    EXPECT_FALSE(state.canRedo());
}

// Of 85 changes the oldest five drop out of the history, so 80 undos end at the volume set by the
// fifth change, 5 / 100, and not at the clip's original volume.
TEST_F(EditorTimelineTest, KeepsTheLastEightyChanges) {
    open({clipAt("a", 0, 5)});
    for (int i = 1; i <= 85; ++i) {
        state.updateClip(clip("a").copyWith({.volume = i / 100.0}));
    }
    int undone = 0;
    while (state.canUndo()) {
        state.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 80);
    EXPECT_EQ(clip("a").volume, 0.05);  // the state before the sixth change
}

// A drag of two seconds at 60 movements a second is 120 movements.
TEST_F(EditorTimelineTest, OneDragWithoutAGestureExhaustsTheHistoryWithOneItIsOneEntry) {
    open({clipAt("a", 0, 2), clipAt("b", 10, 2)});
    const auto drag = [this] {
        for (int i = 0; i < 120; ++i) {
            state.moveClipOnTimeline("b", 0.05);
        }
    };
    drag();
    EXPECT_EQ(state.history().undoDepth(), 80);
    while (state.canUndo()) {
        state.undo();
    }
    EXPECT_NE(clip("b").timelineStartSeconds, 10);  // the drag's start is out of reach

    open({clipAt("a", 0, 2), clipAt("b", 10, 2)});
    // Puts an unrelated step before the gesture, so the undo below can show that the drag is taken
    // back as a whole while the added text clip stays, leaving three clips.
    state.addTextClip();
    state.beginGesture();
    drag();
    state.endGesture();
    EXPECT_EQ(state.history().undoDepth(), 2);
    // The wider tolerance allows for the rounding that builds up over 120 additions of 0.05.
    EXPECT_NEAR(clip("b").timelineStartSeconds, 16, 1e-6);
    state.undo();
    EXPECT_EQ(clip("b").timelineStartSeconds, 10);
    EXPECT_EQ(state.clips().size(), 3);
}

}  // namespace
}  // namespace orvella
