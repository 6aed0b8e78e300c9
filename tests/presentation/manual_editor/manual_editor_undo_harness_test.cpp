// A seeded random walk through every timeline operation. After each step the
// step is undone and redone, comparing the whole project each time, and the
// editor's invariants are checked.

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/manual_editor/editor_stage.h"

namespace orvella {
namespace {

// Applies random operations to a ManualEditorScreenState and compares the projects reached by undo
// and redo with snapshots taken around the operation. run() takes the first snapshot, act()
// performs one operation and returns its label, and a second snapshot follows once events are
// drained. The helpers that act() calls draw from one seeded generator, so the sequence of draws
// decides the walk. The editor state and its history carry over from step to step, and run() ends
// early once a comparison or an invariant has failed.
class UndoHarness {
public:
    explicit UndoHarness(unsigned seed) : random_(seed) {}

    void run(int steps) {
        stage_.players.exitAtOnce = true;
        state_.setActive(true);
        for (int step = 0; step < steps; ++step) {
            const ManualEditProject before = state_.buildProject();
            const std::string name = act();
            test::drainEvents();
            const ManualEditProject after = state_.buildProject();
            SCOPED_TRACE("step " + std::to_string(step) + ": " + name);
            checkInvariants();
            // An undo here would revert some earlier recorded operation, not the typing, so the
            // comparison with the first snapshot would not hold.
            if (name == "output path") {
                continue;  // the field is kept in history entries, but typing records none
            }
            if (!state_.canUndo()) {
                EXPECT_EQ(before, after) << "a change that cannot be undone";
                continue;
            }
            // When the operation left the project unchanged, undo goes back to the newest entry
            // left by an earlier step, so that entry is expected instead. It is copied before
            // undo() alters the history.
            const ManualEditProject expected =
                before != after ? before : state_.history().undoEntries().back();
            state_.undo();
            EXPECT_EQ(state_.buildProject(), expected);
            checkInvariants();
            // Redo also returns the walk to where the operation left it, so the next step builds
            // on the operation and not on its undo.
            state_.redo();
            EXPECT_EQ(state_.buildProject(), after);
            checkInvariants();
            if (HasFailure()) {
                return;
            }
        }
    }

    static bool HasFailure() { return ::testing::Test::HasFailure(); }

private:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // Both bounds are inclusive: pick(3) gives 0, 1 or 2. The count must be at least 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // Any clip's id, sometimes one that does not exist.
    std::string someId() {
        // The empty check comes first, so the index below is not drawn from an empty range.
        // Otherwise about one call in ten returns the unknown id.
        if (state_.clips().empty() || pick(10) == 0) {
            return "missing";
        }
        return state_
            .clips()[static_cast<std::size_t>(pick(static_cast<int>(state_.clips().size())))]
            .id;
    }

    TimelineClipType someType() {
        return static_cast<TimelineClipType>(pick(3));  // video, audio, text
    }

    std::string act() {
        // Drawn even for operations that ignore it. Adding or removing a draw shifts the later
        // choices of a seed.
        const std::string id = someId();
        // Cases 0 to 18 and the default for 19 are equally likely; a new operation needs a larger
        // count as well as a case.
        switch (pick(20)) {
            case 0:
                state_.addTextClip();
                return "add text";
            case 1: {
                const auto type = pick(2) == 0 ? TimelineClipType::video : TimelineClipType::audio;
                auto& queue =
                    type == TimelineClipType::video ? stage_.picker.videos : stage_.picker.audios;
                queue.push_back(test::picked(QStringLiteral("/media/new.mp4")));
                state_.addClip(type);
                return "add media";
            }
            case 2: {
                TimelineClip bin = test::clipAt("bin", 0, uniform(0.2, 6), someType());
                bin.colorGrade.saturation = uniform(0, 3);
                // One drop in four draws the type anew, and a third of those match the bin clip by
                // chance, so about one in six is a mismatch.
                state_.dropMediaClipOnTimeline(bin, pick(4) == 0 ? someType() : bin.type, pick(7),
                                               uniform(-2, 40));
                return "drop media";
            }
            case 3:
                state_.dropTransitionOnTimeline(static_cast<TimelineTransition>(pick(16)), pick(3),
                                                uniform(0, 40),
                                                pick(2) == 0 ? std::optional(id) : std::nullopt);
                return "drop transition";
            case 4:
                state_.moveClipOnTimeline(id, uniform(-10, 10));
                return "move";
            case 5:
                state_.trimClipStartOnTimeline(id, uniform(-5, 5));
                return "trim start";
            case 6:
                state_.trimClipEndOnTimeline(id, uniform(-5, 5));
                return "trim end";
            case 7:
                state_.moveClipOnCanvas(id, uniform(-1, 1), uniform(-1, 1));
                return "canvas move";
            case 8:
                state_.splitClip(id);
                return "split";
            case 9:
                state_.duplicateClip(id);
                return "duplicate";
            case 10:
                state_.deleteClip(id);
                return "delete";
            case 11:
                state_.selectClip(id);
                return "select";
            case 12:
                // Requests run below zero and up to 60, which tests the playhead bounds in
                // checkInvariants().
                state_.setPlayhead(uniform(-5, 60));
                return "playhead";
            case 13:
                state_.updateClip(id, [&](const TimelineClip& clip) {
                    switch (pick(5)) {
                        case 0:
                            return clip.copyWith({.locked = !clip.locked});
                        case 1:
                            return clip.copyWith({.volume = uniform(-1, 3)});
                        case 2:
                            return clip.copyWith({.motion = {.speed = uniform(0, 4)}});
                        case 3:
                            // Gives track indexes from -1 to 6, so a negative one is tried too.
                            return clip.copyWith({.trackIndex = pick(8) - 1});
                        default:
                            return clip.copyWith({.enabled = !clip.enabled});
                    }
                });
                return "inspector";
            case 14:
                state_.setCanvasPreset(static_cast<ManualCanvasPreset>(pick(3)));
                return "canvas";
            case 15:
                state_.setBlurredBackgroundEnabled(pick(2) == 0);
                return "blur";
            case 16:
                state_.setOutputPathField(pick(2) == 0 ? QStringLiteral("/out/a.mp4")
                                                       : QStringLiteral("'/out/b.mp4'"));
                // run() skips the undo check by comparing this exact label, so both strings must
                // change together.
                return "output path";
            case 17: {
                // run() undoes once and expects the project from before the first move, so the
                // five moves must form a single history entry.
                state_.beginGesture();
                for (int i = 0; i < 5; ++i) {
                    state_.moveClipOnTimeline(id, uniform(-1, 1));
                }
                state_.endGesture();
                return "drag";
            }
            case 18:
                state_.togglePreviewPlayback();
                stage_.timers.advance(std::chrono::milliseconds(pick(500)));
                return "playback";
            default:
                state_.setView(pick(2) == 0 ? EditorView::edit : EditorView::preview);
                return "view";
        }
    }

    void checkInvariants() {
        // Catches a selection that outlives its clip, for instance after an undo removes the clip.
        if (const auto& selected = state_.selectedClipId()) {
            EXPECT_NE(state_.clipById(*selected), nullptr) << "selection without its clip";
        }
        EXPECT_GE(state_.playheadSeconds(), 0);
        EXPECT_LE(state_.playheadSeconds(), state_.timelineDuration());
        // A walk of 400 steps can record far more than 80 entries, so the cap comes into play.
        EXPECT_LE(state_.history().undoDepth(), 80);
        std::set<std::string> ids;
        for (const TimelineClip& clip : state_.clips()) {
            EXPECT_TRUE(ids.insert(clip.id).second) << "two clips share the id " << clip.id;
        }
    }

    std::mt19937 random_;
    test::EditorStage stage_;
    // Built from stage_, so it must be declared after it; it is then also destroyed first.
    ManualEditorScreenState state_{stage_.services()};
};

TEST(ManualEditorUndoHarness, EveryStepUndoesAndRedoesExactly) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "the stand-in players are sleep(1)";
#endif
    for (unsigned seed : {1u, 2u, 3u, 42u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        UndoHarness harness(seed);
        harness.run(400);
        // HasFailure() covers the whole test, so a later seed would stop at its first fully
        // compared step anyway.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace orvella
