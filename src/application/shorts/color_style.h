#pragma once

// The Auto Render colour styles: each writes five values of the composition.
//
//               darkness  bg saturation  fg saturation  contrast  gamma
//   natural     0.0       1.0            1.0            1.0       1.0
//   enhanced    0.06      1.12           1.22           1.12      1.02
//   vibrant     0.04      1.24           1.38           1.18      1.03
//   dark        0.16      1.06           1.12           1.2       0.96
//   cinematic   0.1       0.92           1.08           1.16      0.98

#include <array>
#include <string_view>

#include "domain/common/enum_names.h"
#include "domain/rendering/render_preset.h"

namespace orvella {

enum class ColorStyle { natural, enhanced, vibrant, dark, cinematic };

template <>
struct EnumNames<ColorStyle> {
    static constexpr std::array<std::string_view, 5> values{"natural", "enhanced", "vibrant",
                                                            "dark", "cinematic"};
};

// The composition with the style's five values.
ShortsCompositionSpec withColorStyle(const ShortsCompositionSpec& composition, ColorStyle style);
RenderPreset withColorStyle(const RenderPreset& preset, ColorStyle style);

// The first style, in the order above, whose five values each differ from the
// composition's by less than 0.001; natural when none does.
ColorStyle colorStyleFor(const ShortsCompositionSpec& composition);

}  // namespace orvella
