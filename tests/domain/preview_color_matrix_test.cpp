/*
 * Checks the colour matrix built from a grade by sending sample colours through applyColorMatrix.
 * A neutral grade must change nothing, the strength of a look must follow its intensity, and the
 * named looks must shift grey and orange the way they promise. The looks are compared by
 * direction, not by exact values, so they can be tuned without touching these tests.
 */
#include "domain/editing/preview_color_matrix.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

ColorGrade withLook(const char* lutId, double intensity = 1) {
    ColorGrade grade;
    grade.lutId = lutId;
    grade.lutIntensity = intensity;
    return grade;
}

TEST(PreviewColorMatrixTest, NeutralGradeIsTheIdentity) {
    const ColorMatrix m = previewColorMatrix(ColorGrade{});
    for (double v : {0.0, 64.0, 200.0}) {
        // The three channels get different values, such as 200, 100 and 55, so a mix-up between
        // them would show.
        const auto out = applyColorMatrix(m, v, v / 2, 255 - v);
        EXPECT_NEAR(out[0], v, 1e-9);
        EXPECT_NEAR(out[1], v / 2, 1e-9);
        EXPECT_NEAR(out[2], 255 - v, 1e-9);
    }
    EXPECT_EQ(previewColorMatrix(withLook("film")), m);  // unknown looks are neutral
}

TEST(PreviewColorMatrixTest, LooksScaleWithIntensityAndClamp) {
    EXPECT_EQ(lookAdjustments("retro", 0.5), (LookAdjustments{0.0125, 0.96, 1.06, 9, 2.5}));
    // Intensity is held to 0 to 1: 4 acts like 1, and -1 like no look at all.
    EXPECT_EQ(lookAdjustments("retro", 4), lookAdjustments("retro", 1));
    EXPECT_EQ(lookAdjustments("mono", -1), LookAdjustments{});
}

// The promise of each look, measured on a mid grey and on a saturated orange.
TEST(PreviewColorMatrixTest, EachLookDoesWhatItsNameSays) {
    // Grey enters with equal channels, so a difference between red and blue afterwards is the tint
    // of the look.
    const auto grey = [](const char* look) {
        return applyColorMatrix(previewColorMatrix(withLook(look)), 128, 128, 128);
    };
    const auto chroma = [](const char* look) {
        const auto c = applyColorMatrix(previewColorMatrix(withLook(look)), 230, 120, 40);
        // Red minus blue stands for the amount of colour: 230 - 40 = 190 for the orange before
        // grading.
        return c[0] - c[2];
    };
    const double baseChroma = chroma("none");
    EXPECT_LT(grey("cinematic")[0], grey("cinematic")[2]);  // cooler
    EXPECT_LT(chroma("cinematic"), baseChroma);             // less saturated
    EXPECT_GT(grey("retro")[0], grey("retro")[2]);          // warmer
    EXPECT_GT(grey("portrait")[0], grey("portrait")[2]);    // warmer
    EXPECT_GT(grey("vlog")[1], 128);                        // brighter
    EXPECT_GT(chroma("vlog"), baseChroma);                  // more vivid
    EXPECT_LT(chroma("mono"), baseChroma * 0.1);            // nearly no colour
    EXPECT_NEAR(grey("mono")[0], grey("mono")[2], 1e-9);
}

}  // namespace
}  // namespace orvella
