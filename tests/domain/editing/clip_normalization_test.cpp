/*
 * Checks that normalizeClip brings out-of-range clip values back to their limits and leaves valid
 * clips alone. A table of cases drives one parameterised test: each case changes a common base
 * clip, the clip is normalised, and a single value is read back and compared. Several limits
 * depend on other fields or on the canvas, so the expected numbers hold only for that base clip. A
 * separate test covers a clip that must come back unchanged.
 */
#include "domain/editing/clip_normalization.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "support/editor_test_clips.h"

namespace orvella {
namespace {

// One row of the table. The set function puts the bad value into the base clip, and read fetches
// the result as a double, so the integer track index goes through the same comparison. The name
// only labels a failure.
struct ClampCase {
    const char* name;
    std::function<void(TimelineClip&)> set;
    std::function<double(const TimelineClip&)> read;
    double expected;
};

class NormalizationTest : public ::testing::TestWithParam<ClampCase> {};

// A 6 s video clip (trim 1-7) of a 20 s source on the vertical canvas.
TEST_P(NormalizationTest, BringsEachValueIntoItsRange) {
    TimelineClip clip = test::clipAt("c", 4, 6);
    clip.trimStartSeconds = 1;
    clip.trimEndSeconds = 7;
    clip.sourceDurationSeconds = 20;
    // The text cases dereference clip.text, so the base clip needs a text before set runs.
    clip.text = TextSpec::newOverlay();
    const auto& c = GetParam();
    c.set(clip);
    // The tolerance is there because limits such as 20 - 0.1 have no exact binary form. The 1080
    // by 1920 canvas gives the text limits of 540 and 960 on either side of the centre.
    EXPECT_NEAR(c.read(normalizeClip(clip, 1080, 1920)), c.expected, 1e-9) << c.name;
}

// The trims keep at least 0.1 s of the source: a start of 30 in a 20 s source becomes 19.9, and an
// end of 0.5 with the start at 1 becomes 1.1. The last row matters because every ordered
// comparison with NaN is false, so a plain minimum and maximum check could let it through.
INSTANTIATE_TEST_SUITE_P(
    Fields, NormalizationTest,
    ::testing::Values(
        ClampCase{"trim start not negative", [](auto& c) { c.trimStartSeconds = -2; },
                  [](const auto& c) { return c.trimStartSeconds; }, 0},
        ClampCase{"trim start before the source end", [](auto& c) { c.trimStartSeconds = 30; },
                  [](const auto& c) { return c.trimStartSeconds; }, 19.9},
        ClampCase{"trim end 0.1 s after the start", [](auto& c) { c.trimEndSeconds = 0.5; },
                  [](const auto& c) { return c.trimEndSeconds; }, 1.1},
        ClampCase{"trim end at the source end", [](auto& c) { c.trimEndSeconds = 25; },
                  [](const auto& c) { return c.trimEndSeconds; }, 20},
        ClampCase{"unknown source lasts an hour",
                  [](auto& c) {
                      // The base clip's 20 s must be removed first, or they would be the limit
                      // instead of the 3600 s used for an unknown length.
                      c.sourceDurationSeconds.reset();
                      c.trimEndSeconds = 5000;
                  },
                  [](const auto& c) { return c.trimEndSeconds; }, 3600},
        ClampCase{"track at most 5", [](auto& c) { c.trackIndex = 9; },
                  [](const auto& c) { return c.trackIndex; }, 5},
        ClampCase{"track at least 0", [](auto& c) { c.trackIndex = -1; },
                  [](const auto& c) { return c.trackIndex; }, 0},
        ClampCase{"start within an hour", [](auto& c) { c.timelineStartSeconds = 4000; },
                  [](const auto& c) { return c.timelineStartSeconds; }, 3600},
        ClampCase{"x", [](auto& c) { c.transform.x = -2; },
                  [](const auto& c) { return c.transform.x; }, -1.5},
        ClampCase{"scale", [](auto& c) { c.transform.scale = 0; },
                  [](const auto& c) { return c.transform.scale; }, 0.1},
        ClampCase{"opacity", [](auto& c) { c.transform.opacity = 1.4; },
                  [](const auto& c) { return c.transform.opacity; }, 1},
        ClampCase{"volume", [](auto& c) { c.volume = 2.5; }, [](const auto& c) { return c.volume; },
                  2},
        ClampCase{"brightness", [](auto& c) { c.colorGrade.brightness = -0.9; },
                  [](const auto& c) { return c.colorGrade.brightness; }, -0.5},
        ClampCase{"gamma", [](auto& c) { c.colorGrade.gamma = 0.2; },
                  [](const auto& c) { return c.colorGrade.gamma; }, 0.5},
        ClampCase{"shadows", [](auto& c) { c.colorGrade.shadows = 3; },
                  [](const auto& c) { return c.colorGrade.shadows; }, 1},
        ClampCase{"look strength", [](auto& c) { c.colorGrade.lutIntensity = -1; },
                  [](const auto& c) { return c.colorGrade.lutIntensity; }, 0},
        ClampCase{"sharpness", [](auto& c) { c.effects.sharpness = 4; },
                  [](const auto& c) { return c.effects.sharpness; }, 1.5},
        ClampCase{"speed", [](auto& c) { c.motion.speed = 500; },
                  [](const auto& c) { return c.motion.speed; }, 100},
        ClampCase{"directional blur", [](auto& c) { c.motion.panningBlurIntensity = 2; },
                  [](const auto& c) { return c.motion.panningBlurIntensity; }, 1},
        // Fades and the transition count the duration before normalising: a
        // clip at speed 2 lasts 3 s.
        ClampCase{"fade within the duration",
                  [](auto& c) {
                      // The trimmed 6 s at speed 2 play in 3 s, so the fade of 5 is cut to 3.
                      // Without the speed, 5 would fit and stay.
                      c.motion.speed = 2;
                      c.audio.fadeOutSeconds = 5;
                  },
                  [](const auto& c) { return c.audio.fadeOutSeconds; }, 3},
        ClampCase{"transition at most half the clip",
                  [](auto& c) { c.transitionDurationSeconds = 4; },
                  [](const auto& c) { return c.transitionDurationSeconds; }, 3},
        ClampCase{"transition at least 0.1 s",
                  [](auto& c) {
                      // The clip now lasts 1.1 - 1 = 0.1 s, and half of that is 0.05. The lower
                      // limit of 0.1 wins over the half-clip limit, so 0.35 becomes 0.1 and not
                      // 0.05.
                      c.trimEndSeconds = 1.1;
                      c.transitionDurationSeconds = 0.35;
                  },
                  [](const auto& c) { return c.transitionDurationSeconds; }, 0.1},
        ClampCase{"text size", [](auto& c) { c.text->size = 2; },
                  [](const auto& c) { return c.text->size; }, 8},
        ClampCase{"text x within half the canvas width", [](auto& c) { c.text->x = 900; },
                  [](const auto& c) { return c.text->x; }, 540},
        ClampCase{"text y within half the canvas height", [](auto& c) { c.text->y = -1200; },
                  [](const auto& c) { return c.text->y; }, -960},
        ClampCase{"text fade-out within the trimmed length",
                  [](auto& c) { c.text->fadeOutSeconds = 9; },
                  [](const auto& c) { return c.text->fadeOutSeconds; }, 6},
        ClampCase{"not a number gives the range's low end",
                  [](auto& c) { c.volume = std::numeric_limits<double>::quiet_NaN(); },
                  [](const auto& c) { return c.volume; }, 0}));

// Compares the whole clip, so a change to any field that takes part in equality fails the test,
// not just one to the three set here.
TEST(ClipNormalizationTest, KeepsWhatHasNoRange) {
    TimelineClip clip = test::clipAt("c", 4, 6);
    clip.colorGrade.lutId = "mono";
    clip.effects.chromaKey.enabled = true;
    clip.thumbnailPath = "/tmp/t.jpg";
    EXPECT_EQ(normalizeClip(clip, 1920, 1080), clip);
    // This clip has no text, and normalising must not create one while applying the text limits.
    EXPECT_FALSE(normalizeClip(clip, 1920, 1080).text);
}

}  // namespace
}  // namespace orvella
