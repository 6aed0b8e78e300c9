/*
 * Pins the exact option text built for three quality levels, each at its own frame rate, and
 * checks that enum names match by exact case.
 */
#include "domain/rendering/interpolation_quality.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(InterpolationQualityTest, OptionsCarryTheFrameRateAndTheQualitySettings) {
    EXPECT_EQ(minterpolateOptions(InterpolationQuality::fast, 60),
              "fps=60:mi_mode=mci:mc_mode=obmc:me_mode=bidir:me=hexbs:search_param=16:scd=fdiff");
    // Unlike the fast level, this one names no search method and uses search_param 24 instead of
    // 16.
    EXPECT_EQ(minterpolateOptions(InterpolationQuality::balanced, 30),
              "fps=30:mi_mode=mci:mc_mode=obmc:me_mode=bidir:search_param=24:scd=fdiff");
    EXPECT_EQ(minterpolateOptions(InterpolationQuality::quality, 24),
              "fps=24:mi_mode=mci:mc_mode=aobmc:me_mode=bidir:vsbmc=1");
    EXPECT_EQ(enumFromName<InterpolationQuality>("Balanced"), std::nullopt);
    EXPECT_EQ(enumName(TemporalSmoothingMode::motionInterpolation), "motionInterpolation");
}

}  // namespace
}  // namespace orvella
