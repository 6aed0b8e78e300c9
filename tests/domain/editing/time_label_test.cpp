/*
 * Checks three small lookups used for display: seconds to a time label, a canvas size to its
 * preset, and a transition to its name.
 */
#include "domain/editing/time_label.h"

#include <gtest/gtest.h>

#include "domain/editing/manual_canvas_preset.h"
#include "domain/editing/transition_label.h"

namespace orvella {
namespace {

TEST(TimeLabelTest, SecondsUnderAMinuteMinutesAbove) {
    // The form is chosen from the unrounded value: 59.97 is under a minute, so it rounds to 60.0s
    // and does not become 1:00.0. Above a minute the seconds are padded to two digits, as in
    // 1:05.3.
    const std::pair<double, const char*> cases[] = {
        {0, "0.0s"},    {5.3, "5.3s"},    {59.94, "59.9s"}, {59.97, "60.0s"},   {60, "1:00.0"},
        {61, "1:01.0"}, {65.3, "1:05.3"}, {135, "2:15.0"},  {600.3, "10:00.3"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(timeLabel(seconds), expected) << seconds;
    }
}

TEST(ManualCanvasPresetTest, SizeFindsThePresetAndFallsBackToVertical) {
    EXPECT_EQ(canvasPresetFor(1080, 1920), ManualCanvasPreset::vertical);
    EXPECT_EQ(canvasPresetFor(1080, 1080), ManualCanvasPreset::square);
    EXPECT_EQ(canvasPresetFor(1920, 1080), ManualCanvasPreset::landscape);
    EXPECT_EQ(canvasPresetFor(720, 1280), ManualCanvasPreset::vertical);
    // Looking up a preset's own size must give that preset back, which fails as soon as two
    // presets share a size.
    for (const ManualCanvasPreset preset : kManualCanvasPresets) {
        const auto details = ManualCanvasPresetDetails::of(preset);
        EXPECT_EQ(canvasPresetFor(details.width, details.height), preset);
    }
}

TEST(TransitionLabelTest, SlidesAreNamedAfterWhereThePictureComesFrom) {
    EXPECT_EQ(transitionLabel(TimelineTransition::cut), "Precision Cut");
    // The value tells which way the picture moves, the label which side it enters from, so the two
    // name opposite sides.
    EXPECT_EQ(transitionLabel(TimelineTransition::slideLeft), "Slide From Right");
    EXPECT_EQ(transitionLabel(TimelineTransition::slideDown), "Slide From Top");
    EXPECT_EQ(transitionLabel(TimelineTransition::whipPan), "Whip Pan");
}

}  // namespace
}  // namespace orvella
