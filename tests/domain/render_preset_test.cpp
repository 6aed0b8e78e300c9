/*
 * Pins the render preset records: their built-in values, the exact text they are written as, how
 * forgivingly they are read, and how copyWith replaces fields. RenderPreset holds a composition
 * and export settings, and AutoEditPreset in turn holds a RenderPreset, so a changed default in an
 * inner record shows up in the tests of the outer ones. Reading does not reject odd input here: a
 * member that cannot be used falls back to its default while its neighbours are still read.
 */
#include "domain/rendering/render_preset.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "domain/rendering/auto_edit_preset.h"
#include "support/json_test_support.h"

namespace orvella {
namespace {

// Serves every record type in these tests, and passes on roots that are not objects too, such as
// the "[]" given to AutoEditPreset.
template <typename Record>
Record read(const char* json) {
    return Record::fromJson(test::parseJson(json).root());
}

TEST(RenderPresetTest, EmptyObjectIsTheBuiltInGameplayShort) {
    const RenderPreset preset = read<RenderPreset>("{}");
    EXPECT_EQ(preset, RenderPreset::gameplayShort());
    EXPECT_EQ(preset.id, "gameplay_short_v1");
    EXPECT_EQ(preset.name, "Gameplay Short");
    EXPECT_EQ(preset.composition, ShortsCompositionSpec{});
    EXPECT_EQ(preset.exportSettings, ExportSettings{});
    // Members of the wrong kind count as missing: a number for the composition, an array for the
    // export settings and an empty name all give the built-in values.
    EXPECT_EQ(read<RenderPreset>(R"({"composition": 3, "exportSettings": [], "name": ""})"),
              RenderPreset::gameplayShort());
}

// The comparison is with the whole text, so member order, two-space indentation, the closing
// newline and the decimal point on whole doubles (34.0 but 1080) are all fixed. Changing a default
// or moving a field means changing this text.
TEST(RenderPresetTest, BuiltInPresetWritesEveryFieldInOrder) {
    EXPECT_EQ(toDocumentText(RenderPreset::gameplayShort()), R"({
  "id": "gameplay_short_v1",
  "name": "Gameplay Short",
  "composition": {
    "width": 1080,
    "height": 1920,
    "foregroundHeight": 608,
    "blurSigma": 34.0,
    "blurSteps": 3,
    "backgroundDarkness": 0.04,
    "backgroundSaturation": 1.24,
    "foregroundSaturation": 1.38,
    "contrast": 1.18,
    "gamma": 1.03,
    "sharpness": 0.55,
    "verticalOffset": 0.5
  },
  "exportSettings": {
    "frameRate": 60,
    "crf": 16,
    "videoCodec": "libx264",
    "encoderPreset": "medium",
    "audioBitrate": "192k",
    "temporalSmoothing": "fpsConversion",
    "motionBlur": false,
    "panningBlurIntensity": 0.0,
    "interpolationQuality": "balanced"
  }
}
)");
}

// Numbers may come as strings, and integers drop their fraction, so 18.9 reads as 18. Values that
// do not fit or are not finite, such as 1e300 for an int or "Infinity", keep the default. Booleans
// ignore case but know no "yes", while enum names must match exactly.
TEST(RenderPresetTest, ExportSettingsReadLeniently) {
    struct Case {
        const char* json;
        ExportSettings expected;
    };
    const ExportSettings d;
    const Case cases[] = {
        {R"({"crf": "20"})", d.copyWith({.crf = 20})},
        {R"({"crf": 18.9, "frameRate": "30"})", d.copyWith({.crf = 18, .frameRate = 30})},
        {R"({"frameRate": 1e300, "crf": "high"})", d},
        {R"({"motionBlur": "TRUE"})", d.copyWith({.motionBlur = true})},
        {R"({"motionBlur": "yes"})", d},
        {R"({"temporalSmoothing": "Blend"})", d},
        {R"({"temporalSmoothing": "motionInterpolation", "interpolationQuality": "quality"})",
         d.copyWith({.interpolationQuality = InterpolationQuality::quality,
                     .temporalSmoothing = TemporalSmoothingMode::motionInterpolation})},
        {R"({"interpolationQuality": "Quality"})", d},
        {R"({"panningBlurIntensity": "0.25"})", d.copyWith({.panningBlurIntensity = 0.25})},
        {R"({"panningBlurIntensity": "Infinity"})", d},
        {R"({"videoCodec": "", "encoderPreset": null, "audioBitrate": 320})",
         [] {
             // Only the bitrate differs from the defaults: the number 320 is read as its text,
             // while the empty codec and the null encoder preset change nothing.
             ExportSettings s;
             s.audioBitrate = "320";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read<ExportSettings>(c.json), c.expected) << c.json;
    }
}

// The offset scales the free space: (1920 - 608) * 0.5 = 656. Halves round away from zero in both
// directions, results beyond the range of int stop at its ends, and NaN gives 0. The row with kMax
// and kMin needs the subtraction done in a type wider than int.
TEST(RenderPresetTest, ForegroundYCentresTheBandByTheOffset) {
    struct Case {
        int height;
        int foregroundHeight;
        double verticalOffset;
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const Case cases[] = {
        {1920, 608, 0.5, 656},
        {1920, 608, 0, 0},
        {1920, 608, 1, 1312},
        {1921, 608, 0.5, 657},     // 656.5 rounds up
        {1000, 1001, 0.5, -1},     // -0.5 rounds away from zero
        {1000, 1003, 0.5, -2},     // -1.5 likewise
        {1920, 608, 1e300, kMax},  // saturates instead of overflowing
        {1920, 608, -1e300, kMin},
        {kMax, kMin, 1, kMax},  // the difference does not fit an int
        {1920, 608, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        const auto spec = ShortsCompositionSpec{}.copyWith({.height = c.height,
                                                            .foregroundHeight = c.foregroundHeight,
                                                            .verticalOffset = c.verticalOffset});
        EXPECT_EQ(spec.foregroundY(), c.expected)
            << c.height << " " << c.foregroundHeight << " " << c.verticalOffset;
    }
}

TEST(RenderPresetTest, CopyWithReplacesEachNamedFieldAndKeepsTheRest) {
    const ShortsCompositionSpec composition = ShortsCompositionSpec{}.copyWith({
        .width = 1,
        .height = 2,
        .foregroundHeight = 3,
        .backgroundDarkness = 4,
        .backgroundSaturation = 5,
        .foregroundSaturation = 6,
        .contrast = 7,
        .gamma = 8,
        .sharpness = 9,
        .verticalOffset = 10,
    });
    // The expected record is filled by position, so it depends on the order of the members. The 34
    // and the 3 after it are blurSigma and blurSteps, which the changes above do not name and
    // which therefore keep their defaults. The values passed in all differ, so two swapped fields
    // would show.
    EXPECT_EQ(composition, (ShortsCompositionSpec{1, 2, 3, 34, 3, 4, 5, 6, 7, 8, 9, 10}));

    ExportSettings settings;
    // A codec other than the default proves that the copy starts from this object and not from a
    // fresh ExportSettings.
    settings.videoCodec = "libx265";
    const ExportSettings changed = settings.copyWith({
        .crf = 22,
        .frameRate = 30,
        .interpolationQuality = InterpolationQuality::fast,
        .motionBlur = true,
        .panningBlurIntensity = 0.4,
        .temporalSmoothing = TemporalSmoothingMode::motionInterpolation,
    });
    EXPECT_EQ(changed, (ExportSettings{30, 22, "libx265", "medium", "192k",
                                       TemporalSmoothingMode::motionInterpolation, true, 0.4,
                                       InterpolationQuality::fast}));
    // With no field named, the copy equals its source, the changed codec included.
    EXPECT_EQ(settings.copyWith({}), settings);

    RenderPreset preset;
    preset.id = "mine";
    preset.name = "Mine";
    const RenderPreset replaced =
        preset.copyWith({.composition = composition, .exportSettings = changed});
    EXPECT_EQ(replaced, (RenderPreset{"mine", "Mine", composition, changed}));
}

TEST(AutoEditPresetTest, ReadsLenientlyAndRoundTrips) {
    const AutoEditPreset empty = read<AutoEditPreset>("[]");
    EXPECT_EQ(empty, AutoEditPreset{});
    EXPECT_EQ(empty.name, "Untitled preset");
    EXPECT_EQ(empty.id, "");
    EXPECT_EQ(empty.renderPreset, RenderPreset::gameplayShort());
    EXPECT_EQ(empty.overlayAudioVolume, 0.75);
    EXPECT_FALSE(empty.trimEndSeconds);

    // A numeric id is kept as its digits, a string in place of the render preset gives the
    // built-in one, and the unreadable trim end is left unset instead of becoming 0.
    const AutoEditPreset odd = read<AutoEditPreset>(R"({
        "id": 1734255005123456, "name": "", "renderPreset": "gameplay",
        "trimStartSeconds": "2.5", "trimEndSeconds": "end",
        "sourceAudioVolume": null, "overlayAudioVolume": "0.3"})");
    EXPECT_EQ(odd.id, "1734255005123456");
    EXPECT_EQ(odd.name, "Untitled preset");
    EXPECT_EQ(odd.renderPreset, RenderPreset::gameplayShort());
    EXPECT_EQ(odd.trimStartSeconds, 2.5);
    EXPECT_FALSE(odd.trimEndSeconds);
    EXPECT_EQ(odd.sourceAudioVolume, 1);
    EXPECT_EQ(odd.overlayAudioVolume, 0.3);

    // The values are picked to expose losses on the way out and back: a character outside ASCII in
    // the name, and a volume of 0 that must not be taken for a missing one and read back as 1.
    AutoEditPreset preset;
    preset.id = "1734255005123456";
    preset.name = "Loud ✦ 60 fps";
    preset.renderPreset = RenderPreset::gameplayShort().copyWith(
        {.composition = ShortsCompositionSpec{}.copyWith({.width = 1080, .height = 1080}),
         .exportSettings = ExportSettings{}.copyWith({.motionBlur = true})});
    preset.trimStartSeconds = 1.25;
    preset.trimEndSeconds = 42;
    preset.sourceAudioVolume = 0;
    const AutoEditPreset back = read<AutoEditPreset>(toDocumentText(preset).c_str());
    EXPECT_EQ(back, preset);
    EXPECT_EQ(read<AutoEditPreset>(toDocumentText(AutoEditPreset{}).c_str()), AutoEditPreset{});
}

}  // namespace
}  // namespace orvella
