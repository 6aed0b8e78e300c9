/*
 * Drives the editor's preview playback on a hand-advanced clock and checks the arguments, start
 * times and stops of the player processes it launches for audible clips. A test opens clips on the
 * shared stage, toggles playback, advances the stage's timers and then reads the playhead, the
 * recorded player starts and the number of timers still pending. Time passes only through those
 * timers, so expected positions can be exact to the microsecond. Player exits and rendered
 * reversed audio come back through the event loop, which is why some checks first drain events or
 * wait for the count of running players to settle.
 */
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "presentation/manual_editor/editor_stage.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using test::clipAt;

TimelineClip audioAt(std::string id, double start, double length) {
    return clipAt(std::move(id), start, length, TimelineClipType::audio);
}

// The stage is declared before the state because the state is built from its services; members are
// destroyed in reverse order, so the stage also outlives the state.
class EditorPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef Q_OS_UNIX
        // Skipping returns from SetUp at once, so the state is not activated, and googletest then
        // leaves out the test body as well.
        GTEST_SKIP() << "the stand-in players are sleep(1)";
#endif
        state.setActive(true);
    }

    void open(TimelineClipList clips) {
        test::openWith(stage, state, std::move(clips));
    }

    // The player started for the clip whose media is `id`, or null.
    const test::StandInPlayers::Start* playerFor(const std::string& id) {
        // Clip ids double as media file names here: "under" is looked up as /media/under.mp4, the
        // last argument of its player. Starts are searched in order, so the first one for a clip
        // wins. A reversed clip plays a rendered file under another path and is not found this
        // way.
        const QString path = QString::fromStdString("/media/" + id + ".mp4");
        for (const auto& start : stage.players.starts) {
            if (start.arguments.last() == path) {
                return &start;
            }
        }
        return nullptr;
    }

    microseconds since(TimerSource::TimePoint from, TimerSource::TimePoint at) const {
        return std::chrono::duration_cast<microseconds>(at - from);
    }

    test::EditorStage stage;
    ManualEditorScreenState state{stage.services()};
};

// With 0.04 s left the playhead counts as being at the end, so pressing play rewinds to 0 instead
// of stopping again almost at once.
TEST_F(EditorPlaybackTest, PlayNearTheEndStartsFromTheBeginning) {
    state.setPlayhead(9.96);  // an empty timeline lasts 10 s
    state.togglePreviewPlayback();
    EXPECT_TRUE(state.isPlaying());
    EXPECT_EQ(state.playheadSeconds(), 0);
    state.togglePreviewPlayback();
    EXPECT_FALSE(state.isPlaying());
}

TEST_F(EditorPlaybackTest, TheClockFollowsWallTimeAtTheTopVideosRateAndStopsAtTheEnd) {
    TimelineClip video = clipAt("v", 0, 8);
    // The clips in the seeking test run at 30 fps, so 24 shows that the rate is taken from the
    // video. Muting it keeps players, and their stop timers, out of the timer count at the end.
    video.sourceFrameRate = 24;
    video.muted = true;
    open({video});  // 10 s
    const std::int64_t revision = state.previewRevision();

    state.togglePreviewPlayback();
    EXPECT_EQ(state.playbackFrameRate(), 24);
    stage.timers.advance(41'667us);  // one tick at 24 fps
    EXPECT_NEAR(state.playheadSeconds(), 0.041667, 1e-6);
    // 1.041667 s have now gone by. Tick 24 fell at 24 x 41 667 us = 1.000008 s and tick 25 is due
    // at 1.041675 s, 8 us from now, so the playhead still shows tick 24.
    stage.timers.advance(1s);  // ticks every 41 667 us: the last one at 24 of them
    EXPECT_NEAR(state.playheadSeconds(), 1.000008, 1e-6);
    // A held-up loop ticks late; the position is still the time gone by.
    stage.timers.stall(2s);
    EXPECT_NEAR(state.playheadSeconds(), 3.041667, 1e-6);
    // Playback moves the playhead without counting as an edit: neither the preview revision nor
    // the undo history may change.
    EXPECT_EQ(state.previewRevision(), revision);
    EXPECT_EQ(state.history().undoDepth(), 0);

    // This brings the elapsed time to 10.041667 s, past the 10 s timeline: playback ends, the
    // playhead returns to 0 and no timer is left behind.
    stage.timers.advance(7s);
    EXPECT_FALSE(state.isPlaying());
    EXPECT_EQ(state.playheadSeconds(), 0);
    EXPECT_EQ(stage.timers.pendingTimers(), 0);
}

// All clips are heard from one press of play at 10 s. They differ in whether they lie under the
// playhead, start within the 0.8 s lead or start later, and in speed and volume, so each shows one
// part of how the player's arguments are built.
TEST_F(EditorPlaybackTest, PlayersStartAheadOfTheirClipsWithTheGapAsADelay) {
    TimelineClip under = clipAt("under", 7.5, 10);
    under.trimStartSeconds = 1;
    under.trimEndSeconds = 11;
    TimelineClip fast = audioAt("fast", 7.5, 20);
    fast.trimStartSeconds = 1;
    fast.trimEndSeconds = 21;
    fast.motion.speed = 2;
    TimelineClip tempo = audioAt("tempo", 7, 30);
    tempo.motion.speed = 3;
    TimelineClip loud = audioAt("soon", 10.5, 4);
    loud.volume = 1.5;
    open({under, fast, tempo, loud, audioAt("later", 13, 4)});
    state.setPlayhead(10);
    const auto pressed = stage.timers.now();

    state.togglePreviewPlayback();

    // Under the playhead: 2.5 s into the clip, no delay.
    const auto* played = playerFor("under");
    ASSERT_NE(played, nullptr);
    // The trim starts at 1 s of the source, so 2.5 s into the clip is source second 3.5, and 10 -
    // 2.5 = 7.5 s are left to play.
    EXPECT_EQ(played->arguments.mid(0, 8), (QStringList{"-nodisp", "-autoexit", "-loglevel",
                                                        "quiet", "-ss", "3.5", "-t", "7.5"}));
    EXPECT_FALSE(played->arguments.contains("-af"));
    EXPECT_EQ(played->option("-volume"), "100");
    // At speed 2 the same 2.5 s are 5 s of source.
    EXPECT_EQ(playerFor("fast")->option("-ss"), "6");
    EXPECT_EQ(playerFor("fast")->option("-af"), "atempo=2");
    // Speed 3 is split into two tempo filters whose factors multiply: 2 x 1.5 = 3.
    EXPECT_EQ(playerFor("tempo")->option("-af"), "atempo=2,atempo=1.5");
    // Half a second ahead: at once, with the gap inside the player; louder
    // than 100 % through the gain filter.
    EXPECT_EQ(since(pressed, playerFor("soon")->at), 0us);
    EXPECT_EQ(playerFor("soon")->option("-af"), "adelay=500:all=1,volume=1.5");
    EXPECT_EQ(playerFor("soon")->option("-volume"), "100");
    // Three seconds ahead: 0.8 s before it begins.
    EXPECT_EQ(playerFor("later"), nullptr);
    // The clip begins 3 s after the press and its player is due 0.8 s earlier, at 2.2 s. Stopping
    // 1 ms short of that and then stepping over it pins the start to the millisecond.
    stage.timers.advance(2199ms);
    EXPECT_EQ(playerFor("later"), nullptr);
    stage.timers.advance(1ms);
    ASSERT_NE(playerFor("later"), nullptr);
    EXPECT_EQ(since(pressed, playerFor("later")->at), 2200ms);
    EXPECT_EQ(playerFor("later")->option("-af"), "adelay=800:all=1");
    EXPECT_TRUE(stage.players.settleAt(5));
}

// Each clip is silent for a reason of its own: muted, zero volume, disabled, over at 1.5 s before
// the playhead at 2 s, or text without sound. Playing on for 3 s shows that no start was merely
// postponed.
TEST_F(EditorPlaybackTest, SilentClipsGetNoPlayer) {
    TimelineClip text = clipAt("text", 0, 5, TimelineClipType::text);
    text.text = TextSpec::newOverlay();
    open({audioAt("a", 0, 5).copyWith({.muted = true}), audioAt("b", 0, 5).copyWith({.volume = 0}),
          audioAt("c", 0, 5).copyWith({.enabled = false}), audioAt("d", 0, 1.5), text});
    state.setPlayhead(2);
    state.togglePreviewPlayback();
    stage.timers.advance(3s);
    EXPECT_TRUE(stage.players.starts.empty());
}

TEST_F(EditorPlaybackTest, EachPlayerStopsAtItsClipsEndOrWhenItEndsByItself) {
    // The short clip starts 0.5 s in, within the 0.8 s lead, so both players run from the press.
    // It ends at 0.5 + 2 = 2.5 s.
    open({audioAt("short", 0.5, 2), audioAt("long", 0, 9)});
    state.togglePreviewPlayback();
    ASSERT_TRUE(stage.players.settleAt(2));
    stage.timers.advance(2499ms);
    EXPECT_TRUE(stage.players.settleAt(2));
    stage.timers.advance(1ms);  // the short clip's end, its delay included
    EXPECT_TRUE(stage.players.settleAt(1));
    EXPECT_TRUE(playerFor("long")->running());
    EXPECT_EQ(stage.timers.pendingTimers(), 2);  // the clock and the long clip's stop

    state.stopPreviewPlayback();
    // From here on players exit as soon as they start. Their end is noticed once events are
    // drained, and that must also drop the timer that would have stopped them.
    stage.players.exitAtOnce = true;
    state.togglePreviewPlayback();
    ASSERT_TRUE(stage.players.settleAt(0));
    test::drainEvents();
    EXPECT_EQ(stage.timers.pendingTimers(), 1);  // only the clock: the stop timer went with it
}

TEST_F(EditorPlaybackTest, SeekingRestartsTheSoundOnlyOnceThePlayheadRests) {
    open({audioAt("a", 0, 9)});
    state.togglePreviewPlayback();
    ASSERT_EQ(stage.players.starts.size(), 1);

    // Seeks come 30 ms apart, less than the 90 ms rest, so each one puts the restart off again.
    // The old sound is already stopped meanwhile, and no new player starts.
    for (double seconds : {2.0, 2.5, 3.0, 4.0}) {
        state.setPlayhead(seconds);
        stage.timers.advance(30ms);
    }
    EXPECT_TRUE(stage.players.settleAt(0));
    EXPECT_EQ(stage.players.starts.size(), 1);
    // The loop's last pass already waited 30 ms after the final seek; 59 ms more make 89, still 1
    // ms short of the restart.
    stage.timers.advance(59ms);
    EXPECT_EQ(stage.players.starts.size(), 1);
    stage.timers.advance(1ms);  // 90 ms after the last seek
    ASSERT_EQ(stage.players.starts.size(), 2);
    EXPECT_TRUE(stage.players.settleAt(1));
    // The clock went on from the last seek and ticked twice since (30 fps):
    // the sound starts where the playhead is then.
    EXPECT_NEAR(state.playheadSeconds(), 4 + 2 * 0.033333, 1e-6);
    EXPECT_EQ(stage.players.starts[1].option("-ss"), "4.067");
}

// Selecting a clip jumps the playhead to its start but is not a seek. The clock keeps its own
// base, and the next tick, the 31st at 31 x 0.033333 = 1.033323 s, puts the playhead back.
TEST_F(EditorPlaybackTest, MovingThePlayheadOtherwiseLeavesTheClockAlone) {
    open({clipAt("a", 0, 2), clipAt("b", 5, 2)});
    state.togglePreviewPlayback();
    stage.timers.advance(1s);
    state.selectClip("b");
    EXPECT_EQ(state.playheadSeconds(), 5);
    stage.timers.advance(34ms);  // the next tick
    EXPECT_NEAR(state.playheadSeconds(), 31 * 0.033333, 1e-6);
}

TEST_F(EditorPlaybackTest, AReversedClipPlaysItsSpanRenderedBackwards) {
    // The trim set below leaves source seconds 2 to 6, so the clip lasts 4 s whatever length it
    // was made with.
    TimelineClip reversed = audioAt("rev", 0, 10);
    reversed.trimStartSeconds = 2;
    reversed.trimEndSeconds = 6;
    reversed.motion.reverse = true;
    open({reversed});

    state.togglePreviewPlayback();
    ASSERT_EQ(stage.tools.reversed.size(), 1);
    const ReversedAudioRequest& request = stage.tools.reversed[0];
    EXPECT_EQ(request.clipId, "rev");
    EXPECT_EQ(request.mediaPath, "/media/rev.mp4");
    EXPECT_EQ(request.sourceStartSeconds, 2);
    EXPECT_EQ(request.lengthSeconds, 4);
    EXPECT_EQ(request.speed, 1);
    // The sound waits for the rendered file: the player starts only after this answer has been
    // delivered. The file holds just the reversed span, so the player gets no seek, length or
    // filter arguments.
    stage.tools.reversedAnswers[0].answer(stage.path("rev_2_4_1.wav"));
    test::drainEvents();
    ASSERT_EQ(stage.players.starts.size(), 1);
    EXPECT_EQ(stage.players.starts[0].arguments,
              (QStringList{"-nodisp", "-autoexit", "-loglevel", "quiet", "-volume", "100",
                           stage.path("rev_2_4_1.wav")}));

    // From 1 s into the clip, what is left to hear backwards is 2-5.
    state.stopPreviewPlayback();
    state.setPlayhead(1);
    state.togglePreviewPlayback();
    ASSERT_EQ(stage.tools.reversed.size(), 2);
    // Played backwards, the first second of the clip was source 6 down to 5. What remains still
    // begins at source second 2 but is 3 s long, so a new file has to be rendered.
    EXPECT_EQ(stage.tools.reversed[1].sourceStartSeconds, 2);
    EXPECT_EQ(stage.tools.reversed[1].lengthSeconds, 3);

    // A file that arrives after playback stopped is not played.
    state.stopPreviewPlayback();
    stage.tools.reversedAnswers[1].answer(stage.path("rev_2_3_1.wav"));
    test::drainEvents();
    EXPECT_EQ(stage.players.starts.size(), 1);
}

// The player for a clip at 3 s is due at 2.2 s, so its start is still pending when the clip is
// deleted. Advancing 3 s passes that moment.
TEST_F(EditorPlaybackTest, AClipDeletedBeforeItsStartStaysSilent) {
    open({audioAt("later", 3, 4), clipAt("v", 0, 2)});
    state.togglePreviewPlayback();
    state.deleteClip("later");
    stage.timers.advance(3s);
    EXPECT_EQ(playerFor("later"), nullptr);
}

// One way to stop playback. The name labels a failure; the action gets the stage too, because
// opening a project needs its store and picker.
struct StopCase {
    const char* name;
    std::function<void(ManualEditorScreenState&, test::EditorStage&)> act;
};

// Adds a parameter to the existing fixture, so the plain tests above can share its setup without
// taking one.
class EditorStopTest : public EditorPlaybackTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EditorStopTest, StopsEveryPlayerAndPendingStart) {
    open({audioAt("now", 0, 9), audioAt("later", 5, 2)});
    // This edit gives undo and redo something to act on, and the preview view makes the later
    // switch to the edit view a real change.
    state.updateClip(state.clipById("now")->copyWith({.volume = 0.9}));
    state.setView(EditorView::preview);
    state.togglePreviewPlayback();
    ASSERT_TRUE(stage.players.settleAt(1));

    GetParam().act(state, stage);

    EXPECT_FALSE(state.isPlaying()) << GetParam().name;
    EXPECT_TRUE(stage.players.settleAt(0)) << GetParam().name;
    const std::size_t started = stage.players.starts.size();
    // The clip at 5 s has its player due at 4.2 s, so 10 s is long enough to expose a pending
    // start that survived the stop.
    stage.timers.advance(10s);
    EXPECT_EQ(stage.players.starts.size(), started) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EditorStopTest,
    ::testing::Values(
        StopCase{"the toggle", [](auto& s, auto&) { s.togglePreviewPlayback(); }},
        StopCase{"undo", [](auto& s, auto&) { s.undo(); }},
        StopCase{"redo",
                 [](auto& s, auto&) {
                     // Undo stops playback by itself, so play is pressed again to make redo the
                     // step that has to stop it.
                     s.undo();
                     s.togglePreviewPlayback();
                     s.redo();
                 }},
        StopCase{"switching to the edit view", [](auto& s, auto&) { s.setView(EditorView::edit); }},
        StopCase{"leaving the editor's workspace", [](auto& s, auto&) { s.setActive(false); }},
        StopCase{"opening a project", [](auto& s, auto& stage) {
                     // The project is saved first so that the picker has a real one to return. The
                     // status check proves that it was opened, not that playback stopped because
                     // of some failure on the way.
                     const auto saved = stage.store.save(s.buildProject(), stage.path("p"));
                     stage.picker.projects.push_back(test::picked(*saved));
                     s.openProject();
                     test::drainEvents();
                     EXPECT_EQ(s.statusMessage(), "Project opened.");
                 }}));

TEST_F(EditorPlaybackTest, ClosingTheEditorStopsItsPlayers) {
    // Held by pointer so that it can be destroyed in the middle of playback while the stage lives
    // on to be checked. The second clip's start is still pending then, due at 3.2 s, and has to go
    // along with the clock and the running player.
    auto editor = std::make_unique<ManualEditorScreenState>(stage.services());
    test::openWith(stage, *editor, {audioAt("a", 0, 9), audioAt("b", 4, 2)});
    editor->togglePreviewPlayback();
    ASSERT_TRUE(stage.players.settleAt(1));
    editor.reset();
    EXPECT_TRUE(stage.players.settleAt(0));
    EXPECT_EQ(stage.timers.pendingTimers(), 0);
}

}  // namespace
}  // namespace orvella
