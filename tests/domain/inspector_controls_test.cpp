/*
 * Checks the controls the inspector offers for a clip and the choices beside them. A control
 * carries its range, its number of slider steps, its value as text and an edit function; the edit
 * takes a clip and a value and returns the changed clip. The controls are built from the clip, and
 * for some ranges from the timeline's length and the canvas size, so they describe the state at
 * that moment. The choices cover looks, grade presets, speeds, fonts, colours and tracks. The last
 * test covers the text formats on their own.
 */
#include "domain/editing/inspector_controls.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/editing/inspector_choices.h"

namespace orvella {
namespace {

// The reference points into the list passed in, so the list must outlive it; copy the control when
// the list is a temporary. A missing id throws, which fails the test with the id in the message.
const ValueControl& named(const std::vector<ValueControl>& controls, const std::string& id) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const ValueControl& c) { return c.id == id; });
    if (found == controls.end()) {
        throw std::runtime_error("no control " + id);
    }
    return *found;
}

std::vector<std::string> labelsOf(const std::vector<ValueControl>& controls) {
    std::vector<std::string> labels;
    for (const ValueControl& control : controls) {
        labels.push_back(control.label);
    }
    return labels;
}

TimelineClip clipOf(TimelineClipType type) {
    TimelineClip clip;
    clip.id = "c";
    clip.type = type;
    clip.timelineStartSeconds = 2;
    clip.trimStartSeconds = 1;
    clip.trimEndSeconds = 6;  // 5 s long
    clip.sourceDurationSeconds = 20;
    return clip;
}

TEST(InspectorControlsTest, TheBasicFormShowsWhatTheKindOfClipHas) {
    using L = std::vector<std::string>;
    const L times{"Timeline start", "Trim in", "Trim out"};
    auto with = [&](L more) {
        L all = times;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    EXPECT_EQ(labelsOf(InspectorControls::basic(clipOf(TimelineClipType::audio), 30)),
              with({"Volume", "Fade in", "Fade out"}));
    EXPECT_EQ(labelsOf(InspectorControls::basic(clipOf(TimelineClipType::video), 30)),
              with({"Horizontal", "Vertical", "Scale", "Opacity"}));
    // An image gets nothing beyond the three times, not even the position and scale controls a
    // video has.
    EXPECT_EQ(labelsOf(InspectorControls::basic(clipOf(TimelineClipType::image), 30)), times);
}

TEST(InspectorControlsTest, RangesFollowTheClipTheTimelineAndTheCanvas) {
    struct Case {
        const char* id;
        double minimum, maximum;
        int divisions;
    };
    TimelineClip audio = clipOf(TimelineClipType::audio);
    const auto basic = InspectorControls::basic(audio, 30);
    // Trim in and trim out keep each other 0.1 s apart: with the clip trimmed from 1 to 6, trim in
    // ends at 5.9 and trim out begins at 1.1. The fade may last the whole 5 s, and 5 / 0.1 gives
    // its 50 steps.
    for (const Case& c : {
             Case{"timelineStart", 0, 30, 200},
             Case{"trimStart", 0, 5.9, 200},  // min(trim out − 0.1, src − 0.1)
             Case{"trimEnd", 1.1, 20, 300}, Case{"volume", 0, 2, 100},
             Case{"audioFadeIn", 0, 5, 50},  // tenths of the clip's length
         }) {
        const ValueControl& control = named(basic, c.id);
        EXPECT_NEAR(control.minimum, c.minimum, 1e-9) << c.id;
        EXPECT_NEAR(control.maximum, c.maximum, 1e-9) << c.id;
        EXPECT_EQ(control.divisions, c.divisions) << c.id;
    }
    // A start past the timeline's length still has room; an unknown source
    // length reaches an hour.
    TimelineClip late =
        audio.copyWith({.timelineStartSeconds = 40, .sourceDurationSeconds = kClear});
    const auto lateControls = InspectorControls::basic(late, 30);
    // The maximum is the start plus 1 s here, since 41 is more than the timeline's 30.
    EXPECT_EQ(named(lateControls, "timelineStart").maximum, 41);
    EXPECT_EQ(named(lateControls, "trimEnd").maximum, 3600);

    TimelineClip text = clipOf(TimelineClipType::text);
    text.text = TextSpec{};
    const auto texts = InspectorControls::text(text, 30, 1080, 1920);
    EXPECT_EQ(labelsOf(texts),
              (std::vector<std::string>{"Font size", "Horizontal position", "Vertical position",
                                        "Appears at", "Visible for", "Fade out"}));
    // Positions are measured from the centre of the canvas, so they reach half its size either
    // way: 1080 / 2 = 540 across and 1920 / 2 = 960 down.
    EXPECT_EQ(named(texts, "textX").minimum, -540);
    EXPECT_EQ(named(texts, "textY").maximum, 960);
    EXPECT_EQ(named(texts, "visibleFor").maximum, 30);  // max(timeline, length, 10)
    EXPECT_EQ(named(texts, "visibleFor").divisions, 300);
    // With a timeline of 4 s and a clip of 5 s, the floor of 10 s decides.
    EXPECT_EQ(named(InspectorControls::text(text, 4, 1080, 1920), "visibleFor").maximum, 10);
}

TEST(InspectorControlsTest, SlidersShowTheValueInRangeAndTheTextTheRealValue) {
    // A speed of 10 lies beyond the slider's maximum of 4. The slider rests at its last step while
    // the text still tells the real speed.
    TimelineClip fast = clipOf(TimelineClipType::video).copyWith({.motion = {.speed = 10}});
    const ValueControl speed = InspectorControls::speed(fast);
    EXPECT_EQ(speed.step(), speed.divisions);  // at the end of the slider
    EXPECT_EQ(speed.valueText(), "10.00x");
    EXPECT_DOUBLE_EQ(speed.valueAtStep(0), 0.1);
    // Step 18 is 0.1 + 18 x 0.05 = 1.0, and the last step, 78, is 0.1 + 3.9 = 4.0.
    EXPECT_DOUBLE_EQ(speed.valueAtStep(18), 1.0);  // 0.05 apart
    EXPECT_DOUBLE_EQ(speed.valueAtStep(78), 4.0);

    // Held by value, because the list of controls is a temporary that is gone after this
    // statement.
    const ValueControl opacity =
        named(InspectorControls::transform(clipOf(TimelineClipType::video), 10), "opacity");
    EXPECT_EQ(opacity.step(), 100);
    EXPECT_EQ(opacity.valueText(), "100%");
}

TEST(InspectorControlsTest, EditsBuildTheChangedClip) {
    TimelineClip text = clipOf(TimelineClipType::text);  // trimmed from 1
    text.trimStartSeconds = 0;
    text.trimEndSeconds = 8;
    text.text = TextSpec{.content = "Hi", .strokeWidth = 2};
    const auto controls = InspectorControls::text(text, 30, 1080, 1920);
    // The edit sets a length by moving the out-point; with the in-point at 0 both are 3.5.
    const TimelineClip visible = named(controls, "visibleFor").edit(text, 3.5);
    EXPECT_DOUBLE_EQ(visible.trimEndSeconds, 3.5);
    const TimelineClip bigger = named(controls, "fontSize").edit(text, 100);
    EXPECT_EQ(bigger.text->size, 100);
    EXPECT_EQ(bigger.text->strokeWidth, 2);  // the rest of the record stays
    EXPECT_EQ(bigger.text->content, "Hi");

    // A clip without a text record edits the default one.
    TimelineClip bare = text.copyWith({.text = kClear});
    // The control was built from a clip with text but edits the clip it is given, so the result
    // starts from the default record and not from "Hi".
    EXPECT_EQ(named(controls, "textFadeOut").edit(bare, 1).text,
              TextSpec{}.copyWith({.fadeOutSeconds = 1}));
}

TEST(InspectorChoicesTest, LooksAndPresetsChangeOnlyWhatTheyName) {
    TimelineClip clip = clipOf(TimelineClipType::video);
    EXPECT_EQ(InspectorChoices::selectedLook(clip), "Natural");
    // An empty edit function marks a control as disabled, so test it before calling it.
    EXPECT_FALSE(InspectorControls::filterStrength(clip).edit);  // disabled without a look

    TimelineClip retro = InspectorChoices::chooseLook(clip, "retro");
    retro = InspectorControls::filterStrength(retro).edit(retro, 0.4);
    // Going from one look to another keeps the strength of 0.4. Choosing no look clears the id and
    // puts the strength back to 1.
    const TimelineClip mono = InspectorChoices::chooseLook(retro, "mono");
    EXPECT_EQ(mono.colorGrade.lutId, "mono");
    EXPECT_DOUBLE_EQ(mono.colorGrade.lutIntensity, 0.4);
    EXPECT_EQ(InspectorChoices::selectedLook(mono), "Mono");
    const TimelineClip natural = InspectorChoices::chooseLook(mono, "");
    EXPECT_FALSE(natural.colorGrade.lutId.has_value());
    EXPECT_DOUBLE_EQ(natural.colorGrade.lutIntensity, 1);

    TimelineClip warm = clip.copyWith({.colorGrade = {.temperature = 0.3, .vignette = 0.2}});
    // The preset sets brightness, saturation, contrast, gamma and sharpness. Temperature and
    // vignette are not part of it and keep the values set by hand.
    const TimelineClip enhanced = InspectorChoices::applyGradePreset(warm, "Enhanced");
    EXPECT_DOUBLE_EQ(enhanced.colorGrade.temperature, 0.3);
    EXPECT_DOUBLE_EQ(enhanced.colorGrade.vignette, 0.2);
    EXPECT_DOUBLE_EQ(enhanced.colorGrade.brightness, -0.02);
    EXPECT_DOUBLE_EQ(enhanced.colorGrade.saturation, 1.22);
    EXPECT_DOUBLE_EQ(enhanced.colorGrade.contrast, 1.12);
    EXPECT_DOUBLE_EQ(enhanced.colorGrade.gamma, 1.02);
    EXPECT_DOUBLE_EQ(enhanced.effects.sharpness, 0.55);
    // An unknown name is treated like "Natural" and is not an error.
    EXPECT_EQ(InspectorChoices::applyGradePreset(enhanced, "Unknown"),
              InspectorChoices::applyGradePreset(enhanced, "Natural"));
}

TEST(InspectorChoicesTest, LabelsAndSelections) {
    std::vector<std::string> speeds;
    for (const double chip : InspectorChoices::speedChips()) {
        speeds.push_back(InspectorChoices::speedChipLabel(chip));
    }
    // The labels are not uniform: 1 has no decimal, while 2 and 4 show one.
    EXPECT_EQ(speeds, (std::vector<std::string>{"0.5x", "1x", "2.0x", "4.0x"}));
    // A speed 0.0005 off still selects its chip, so the comparison allows a small difference.
    const TimelineClip almostTwo =
        clipOf(TimelineClipType::video).copyWith({.motion = {.speed = 2.0005}});
    EXPECT_TRUE(InspectorChoices::isSpeedChipSelected(almostTwo, 2));
    EXPECT_FALSE(InspectorChoices::isSpeedChipSelected(almostTwo, 4));

    // "Impact" is already in the list, so the order stays and "Arial" comes first. A font that is
    // not in the list is put in front of it, so the current font can be shown as selected.
    EXPECT_EQ(InspectorChoices::fontEntries("Impact").front(), "Arial");
    EXPECT_EQ(InspectorChoices::fontEntries("Comic Neue").front(), "Comic Neue");
    EXPECT_EQ(InspectorChoices::fontEntries("Comic Neue").size(), 8u);

    // Upper and lower case are the same colour, but a shorter text that merely begins alike is not
    // a match.
    EXPECT_TRUE(InspectorChoices::isSwatchSelected("C9F63C", "c9f63c"));
    EXPECT_FALSE(InspectorChoices::isSwatchSelected("C9F63C", "C9F63"));

    EXPECT_EQ(InspectorChoices::trackSegment(3), 2);  // the fourth track shows on the third
    EXPECT_EQ(InspectorChoices::trackLabels(TimelineClipType::audio)[0], "A1");
    EXPECT_EQ(InspectorChoices::trackLabels(TimelineClipType::text)[2], "T3");
    // This wording differs in its capitals from the free function transitionLabel, which gives
    // "Slide From Right".
    EXPECT_EQ(InspectorChoices::transitionLabel(TimelineTransition::slideLeft), "Slide from right");
}

TEST(ValueTextTest, Formats) {
    struct Case {
        ValueFormat format;
        double value;
        const char* text;
    };
    using F = ValueFormat;
    // Rounding comes after the choice of form, so 59.97 gives 60.0s. Zero gets a plus sign as a
    // signed value, and pixels are rounded to whole numbers, 63.6 to 64.
    for (const Case& c : {
             Case{F::time, 5.34, "5.3s"},
             Case{F::time, 65.3, "1:05.3"},
             Case{F::time, 59.97, "60.0s"},
             Case{F::time, 61, "1:01.0"},
             Case{F::time, 135, "2:15.0"},
             Case{F::signedValue, 0.25, "+0.25"},
             Case{F::signedValue, 0, "+0.00"},
             Case{F::signedValue, -0.4, "-0.40"},
             Case{F::percent, 0.404, "40%"},
             Case{F::twoDecimals, 1.02, "1.02"},
             Case{F::pixels, 63.6, "64 px"},
             Case{F::pixels, -540, "-540 px"},
             Case{F::speed, 1.25, "1.25x"},
         }) {
        EXPECT_EQ(ValueText::of(c.format, c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace orvella
