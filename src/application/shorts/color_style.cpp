/*
 * Translates between a colour style and five composition values through a single table.
 * withColorStyle() copies a row into a composition and leaves its other values alone;
 * colorStyleFor() searches the same rows in the opposite direction.
 */
#include "application/shorts/color_style.h"

#include <cmath>

namespace orvella {
namespace {

struct StyleValues {
    ColorStyle style;
    double backgroundDarkness;
    double backgroundSaturation;
    double foregroundSaturation;
    double contrast;
    double gamma;
};

// Two rows need a difference of at least 0.001 in some column, or the later style would be read
// back as the earlier one.
constexpr std::array<StyleValues, 5> kStyles{{
    {ColorStyle::natural, 0.0, 1.0, 1.0, 1.0, 1.0},
    {ColorStyle::enhanced, 0.06, 1.12, 1.22, 1.12, 1.02},
    {ColorStyle::vibrant, 0.04, 1.24, 1.38, 1.18, 1.03},
    {ColorStyle::dark, 0.16, 1.06, 1.12, 1.2, 0.96},
    {ColorStyle::cinematic, 0.1, 0.92, 1.08, 1.16, 0.98},
}};

const StyleValues& valuesOf(ColorStyle style) {
    for (const StyleValues& values : kStyles) {
        if (values.style == style) {
            return values;
        }
    }
    // A style without a row gets the first one, so natural has to stay at the top.
    return kStyles[0];
}

// The tolerance lets values survive rounding: 1.1804 still matches 1.18, while 1.182 does not.
bool close(double a, double b) {
    return std::abs(a - b) < 0.001;
}

}  // namespace

ShortsCompositionSpec withColorStyle(const ShortsCompositionSpec& composition, ColorStyle style) {
    const StyleValues& values = valuesOf(style);
    return composition.copyWith({
        .backgroundDarkness = values.backgroundDarkness,
        .backgroundSaturation = values.backgroundSaturation,
        .foregroundSaturation = values.foregroundSaturation,
        .contrast = values.contrast,
        .gamma = values.gamma,
    });
}

RenderPreset withColorStyle(const RenderPreset& preset, ColorStyle style) {
    return preset.copyWith({.composition = withColorStyle(preset.composition, style)});
}

ColorStyle colorStyleFor(const ShortsCompositionSpec& composition) {
    for (const StyleValues& values : kStyles) {
        // All five must match. A vibrant composition whose gamma was changed from 1.03 to 1.05
        // fits no row and reads as natural.
        if (close(values.backgroundDarkness, composition.backgroundDarkness) &&
            close(values.backgroundSaturation, composition.backgroundSaturation) &&
            close(values.foregroundSaturation, composition.foregroundSaturation) &&
            close(values.contrast, composition.contrast) &&
            close(values.gamma, composition.gamma)) {
            return values.style;
        }
    }
    return ColorStyle::natural;
}

}  // namespace orvella
