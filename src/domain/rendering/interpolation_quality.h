#pragma once

// How motion is smoothed to the export frame rate, and how hard minterpolate
// works when it interpolates.

#include <array>
#include <string>
#include <string_view>

#include "domain/common/enum_names.h"

namespace orvella {

enum class TemporalSmoothingMode { fpsConversion, motionInterpolation };

enum class InterpolationQuality { fast, balanced, quality };

template <>
struct EnumNames<TemporalSmoothingMode> {
    static constexpr std::array<std::string_view, 2> values{"fpsConversion", "motionInterpolation"};
};

template <>
struct EnumNames<InterpolationQuality> {
    static constexpr std::array<std::string_view, 3> values{"fast", "balanced", "quality"};
};

// The minterpolate option string for an integer output frame rate, e.g.
// "fps=60:mi_mode=mci:mc_mode=obmc:me_mode=bidir:search_param=24:scd=fdiff".
std::string minterpolateOptions(InterpolationQuality quality, int frameRate);

}  // namespace orvella
