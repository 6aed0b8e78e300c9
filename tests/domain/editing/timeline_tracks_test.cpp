/*
 * Checks the figures the timeline view is drawn from: the list of tracks, the ruler's tick
 * spacing, zoom steps, block widths and the actions a clip's menu offers. Zoom is in pixels per
 * second throughout. Track rows are derived from the highest index in use, so unused tracks below
 * it still get a row.
 */
#include "domain/editing/timeline_tracks.h"

#include <gtest/gtest.h>

#include "support/editor_test_clips.h"

namespace orvella {
namespace {

using test::clipAt;

std::vector<std::string> labels(const TimelineClipList& clips) {
    std::vector<std::string> out;
    for (const TrackSpec& track : TimelineTracks::build(clips)) {
        out.push_back(track.label());
    }
    return out;
}

TEST(TimelineTracksTest, EveryKindShowsItsFirstTrackAndEveryTrackBelowTheHighestInUse) {
    EXPECT_EQ(labels({}), (std::vector<std::string>{"T1", "V1", "A1"}));
    EXPECT_EQ(labels({clipAt("title", 0, 2, TimelineClipType::text, 2)}),
              (std::vector<std::string>{"T3", "T2", "T1", "V1", "A1"}));
    // Text and video rows run from the highest number down, audio rows from A1 up. The image on
    // index 4 adds no row: the video rows stop at V2, set by the video clip on index 1.
    EXPECT_EQ(labels({clipAt("v", 0, 2, TimelineClipType::video, 1),
                      clipAt("a", 0, 2, TimelineClipType::audio, 2),
                      clipAt("still", 0, 2, TimelineClipType::image, 4)}),
              (std::vector<std::string>{"T1", "V2", "V1", "A1", "A2", "A3"}));
}

TEST(TimelineTracksTest, TheRulerTicksFollowTheZoom) {
    struct Case {
        double zoom;
        double interval;
        const char* chip;
    };
    // The limits 120, 64, 36, 18 and 9 belong to the finer spacing; just below them the next
    // coarser one applies.
    for (const Case& c :
         {Case{220, 0.5, "0.5s"}, Case{120, 0.5, "0.5s"}, Case{119.9, 1, "1s"}, Case{64, 1, "1s"},
          Case{63.9, 2, "2s"}, Case{36, 2, "2s"}, Case{35, 5, "5s"}, Case{18, 5, "5s"},
          Case{17.9, 10, "10s"}, Case{9, 10, "10s"}, Case{8.9, 20, "20s"}, Case{4, 20, "20s"}}) {
        const double interval = TimelineTracks::tickInterval(c.zoom);
        EXPECT_EQ(interval, c.interval) << c.zoom;
        EXPECT_EQ(TimelineTracks::secondsLabel(interval), c.chip) << c.zoom;
    }
    EXPECT_EQ(TimelineTracks::secondsLabel(3 * 0.5), "1.5s");
    EXPECT_EQ(TimelineTracks::secondsLabel(0), "0s");
}

TEST(TimelineTracksTest, WheelStepsMultiplyByOnePointOneFiveWithinTheLimits) {
    // Zooming out divides by 1.15 and does not multiply by 0.85, so a step in and a step out
    // cancel: 72 / 1.15 is about 62.61.
    EXPECT_NEAR(TimelineTracks::zoomedBy(72, true), 82.8, 1e-9);
    EXPECT_NEAR(TimelineTracks::zoomedBy(72, false), 62.6087, 1e-4);
    double in = 72;
    double out = 72;
    // Thirty steps are more than enough to reach both limits, about 8 going up and 21 going down;
    // the later ones must stay exactly there.
    for (int i = 0; i < 30; ++i) {
        in = TimelineTracks::zoomedBy(in, true);
        out = TimelineTracks::zoomedBy(out, false);
    }
    EXPECT_EQ(in, 220);
    EXPECT_EQ(out, 4);
}

TEST(TimelineTracksTest, ShortClipsAreDrawnAtLeastFiftyFourPixelsWide) {
    // 0.2 s at 72 pixels per second would be 14.4 pixels, so the minimum applies.
    EXPECT_EQ(TimelineTracks::blockWidth(clipAt("short", 0, 0.2), 72), 54);
    EXPECT_EQ(TimelineTracks::blockWidth(clipAt("long", 0, 2), 72), 144);
}

TEST(TimelineTracksTest, TheClipMenuNeedsRoomOnEachSideOfThePoint) {
    using Rules = TimelineTracks::ClipMenuRules;
    const TimelineClip clip = clipAt("clip", 0, 5);
    struct Case {
        double x;
        Rules rules;
    };
    // The last two flags hold at all these points. The first three are off at both ends of the
    // clip; near an end, the one that needs room on that side and the middle one are off.
    for (const Case& c : {
             Case{0.05, {false, false, true, true, true}},
             Case{0.1, {false, false, true, true, true}},
             Case{2.5, {true, true, true, true, true}},
             Case{4.95, {true, false, false, true, true}},
             Case{5, {false, false, false, true, true}},
             Case{0, {false, false, false, true, true}},
         }) {
        EXPECT_EQ(Rules::at(clip, c.x), c.rules) << c.x;
    }
    TimelineClip locked = clip;
    locked.locked = true;
    EXPECT_EQ(Rules::at(locked, 2.5), Rules{});
}

}  // namespace
}  // namespace orvella
