/*
 * Checks the decisions PlaybackPlan makes for a playhead position: the frame rate of the clock,
 * which clips are heard, when their audio players start and which part of the source they play.
 * All of them are computed from the clips and the time passed in, so no player is needed. The span
 * table covers one trimmed clip at several speeds, directions and start times.
 */
#include "domain/preview/playback_plan.h"

#include <optional>

#include <gtest/gtest.h>

#include "support/editor_test_clips.h"

namespace orvella {
namespace {

using test::clipAt;

// Takes the clip by value, so the caller's clip stays as it is.
TimelineClip withRate(TimelineClip clip, double rate, int track = 0) {
    clip.sourceFrameRate = rate;
    clip.trackIndex = track;
    return clip;
}

// At 3.5 s both clips of track 1 are active and the one that starts later decides. The rate is
// then held between 12 and 30, and 30 is also the answer when no video is active.
TEST(PlaybackPlanTest, ClockFollowsTheTopmostActiveVideo) {
    const TimelineClipList clips{withRate(clipAt("low", 0, 10), 24),
                                 withRate(clipAt("high", 2, 4), 60, 1),
                                 withRate(clipAt("later", 3, 4), 8, 1)};
    EXPECT_EQ(PlaybackPlan::clockFrameRate(clips, 1), 24);
    EXPECT_EQ(PlaybackPlan::clockFrameRate(clips, 2.5), 30);  // 60 held to 30
    EXPECT_EQ(PlaybackPlan::clockFrameRate(clips, 3.5), 12);  // the later start on top: 8 to 12
    EXPECT_EQ(PlaybackPlan::clockFrameRate(clips, 12), 30);   // no video
    EXPECT_EQ(PlaybackPlan::clockFrameRate({clipAt("s", 0, 10, TimelineClipType::audio)}, 1), 30);
}

TEST(PlaybackPlanTest, WhichClipsSound) {
    const TimelineClip clip = clipAt("c", 0, 5);
    const std::pair<TimelineClip, bool> cases[] = {
        {clip, true},
        {clip.copyWith({.muted = true}), false},
        {clip.copyWith({.volume = 0}), false},
        {clip.copyWith({.enabled = false}), false},
        {clip.copyWith({.timelineStartSeconds = -2}), false},  // ends at 3, before the playhead
        {clipAt("a", 0, 5, TimelineClipType::audio), true},
        {clipAt("t", 0, 5, TimelineClipType::text), false},
    };
    // The playhead is at 3 s. The clip moved to -2 ends exactly there, so the end of a clip no
    // longer belongs to it.
    for (const auto& [candidate, sounds] : cases) {
        EXPECT_EQ(PlaybackPlan::sounds(candidate, 3), sounds) << candidate.id;
    }
}

TEST(PlaybackPlanTest, PlayersStartAtMostALeadBeforeTheirClip) {
    const auto cue = [](double start) { return PlaybackPlan::cue(clipAt("c", start, 5), 10); };
    // The clip starts in 3 s and the lead is 0.8 s: wait 2.2 s, then start the player with 0.8 s
    // of delay. A clip only 0.5 s away needs no wait, and one that has begun needs neither.
    EXPECT_NEAR(cue(13).waitSeconds, 2.2, 1e-12);
    EXPECT_NEAR(cue(13).delaySeconds, 0.8, 1e-12);
    EXPECT_EQ(cue(10.5), (PreviewAudioCue{0, 0.5}));
    EXPECT_EQ(cue(8), (PreviewAudioCue{0, 0}));
}

struct SpanCase {
    const char* name;
    double speed;
    bool reverse;
    // Playhead time on the timeline, not in the source. At 7, before the clip begins at 10, the
    // whole clip is still left.
    double t0;
    std::optional<PreviewAudioSpan> expected;
};

class PlaybackSpanTest : public ::testing::TestWithParam<SpanCase> {};

// A clip trimmed 2-6 of its source starting at 10 on the timeline.
TEST_P(PlaybackSpanTest, PlaysWhatIsLeftOfTheClip) {
    const auto& c = GetParam();
    TimelineClip clip = clipAt("c", 10, 4);
    clip.trimStartSeconds = 2;
    clip.trimEndSeconds = 6;
    clip.motion.speed = c.speed;
    clip.motion.reverse = c.reverse;
    clip.volume = 1.5;
    const auto span = PlaybackPlan::span(clip, c.t0);
    // Stops on a mismatch, since the checks below read both optionals.
    ASSERT_EQ(span.has_value(), c.expected.has_value()) << c.name;
    if (span) {
        EXPECT_EQ(span->reversed, c.expected->reversed) << c.name;
        // For a reversed clip this is the low end of what is left, not where the sound begins: 1 s
        // into 2-6 played backward, 6 to 5 has been heard, which leaves 2 to 5, a start of 2 and a
        // length of 3.
        EXPECT_NEAR(span->sourceStartSeconds, c.expected->sourceStartSeconds, 1e-9) << c.name;
        EXPECT_NEAR(span->lengthSeconds, c.expected->lengthSeconds, 1e-9) << c.name;
        // Length is in source seconds, remaining in timeline seconds: 1.5 s of source at speed 2
        // lasts 0.75 s.
        EXPECT_NEAR(span->remainingSeconds, c.expected->remainingSeconds, 1e-9) << c.name;
        EXPECT_EQ(span->speed, c.expected->speed) << c.name;
        // The volume of 1.5 is the same for the whole table, so it is checked here and not listed
        // in the rows.
        EXPECT_EQ(span->volumePercent, 150) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackSpanTest,
    ::testing::Values(
        SpanCase{"from its start", 1, false, 7, PreviewAudioSpan{false, 2, 4, 1, 4}},
        SpanCase{"2.5 s in", 1, false, 12.5, PreviewAudioSpan{false, 4.5, 1.5, 1, 1.5}},
        // 2 s long on the timeline; 1.25 s in is 2.5 s of source.
        SpanCase{"2.5 s of source in at speed 2", 2, false, 11.25,
                 PreviewAudioSpan{false, 4.5, 1.5, 2, 0.75}},
        SpanCase{"reversed from its start", 1, true, 10, PreviewAudioSpan{true, 2, 4, 1, 4}},
        SpanCase{"reversed 1 s in: what is not heard yet", 1, true, 11,
                 PreviewAudioSpan{true, 2, 3, 1, 3}},
        SpanCase{"nothing left at its end", 1, false, 14, std::nullopt},
        SpanCase{"nothing left after it", 1, false, 20, std::nullopt}));

}  // namespace
}  // namespace orvella
