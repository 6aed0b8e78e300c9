/*
 * Combines a colour grade and its look into one matrix, so that all adjustments reach a pixel in a
 * single pass. lookAdjustments() scales a look by its strength, previewColorMatrix() folds that
 * into the grade's own values, and applyColorMatrix() runs a colour of 0 to 255 per channel
 * through the result.
 */
#include "domain/editing/preview_color_matrix.h"

#include <algorithm>

namespace orvella {

LookAdjustments lookAdjustments(std::string_view lutId, double intensity) {
    // At 0 every factor is 1 and every offset 0, so a look changes nothing; cinematic at 0.5 gives
    // a contrast factor of 1.08.
    const double k = std::clamp(intensity, 0.0, 1.0);
    if (lutId == "cinematic") {  // darker, punchier, less saturated, cooler
        return {-0.035 * k, 1 + 0.16 * k, 1 - 0.12 * k, -10 * k, 4 * k};
    }
    if (lutId == "retro") {  // lifted, flatter, warmer, richer colour
        return {0.025 * k, 1 - 0.08 * k, 1 + 0.12 * k, 18 * k, 5 * k};
    }
    if (lutId == "portrait") {  // slightly brighter and warmer skin tones
        return {0.018 * k, 1 + 0.06 * k, 1 + 0.06 * k, 10 * k, 3 * k};
    }
    if (lutId == "mono") {  // nearly black and white, a touch more contrast
        return {0, 1 + 0.1 * k, 1 - 0.95 * k, 0, 0};
    }
    if (lutId == "vlog") {  // bright, vivid, a little warm
        return {0.02 * k, 1 + 0.05 * k, 1 + 0.16 * k, 6 * k, 2 * k};
    }
    return {};
}

ColorMatrix previewColorMatrix(const ColorGrade& grade) {
    const LookAdjustments look = lookAdjustments(grade.lutId.value_or(""), grade.lutIntensity);
    const double s = std::clamp(grade.saturation * look.saturationFactor, 0.0, 3.0);
    const double c = std::clamp(grade.contrast * look.contrastFactor, 0.1, 3.0);
    // Contrast pivots on 128: with c at 1.2 the first term is -25.6, and 128 * 1.2 - 25.6 is 128
    // again.
    const double offset = (1 - c) * 128 + (grade.brightness + look.brightnessOffset) * 255;
    const double warm = grade.temperature * 18 + look.temperatureShift;
    const double tint = grade.tint * 14 + look.tintShift;
    // Luminance weights (Rec. 709) carry what desaturation takes from a channel.
    const double lr = 0.213 * (1 - s);
    const double lg = 0.715 * (1 - s);
    const double lb = 0.072 * (1 - s);
    // The three weights and s add up to 1 in each colour row, so a grey stays grey until the warm
    // and tint shifts are added.
    return {{
        {(lr + s) * c, lg * c, lb * c, 0, offset + warm},
        {lr * c, (lg + s) * c, lb * c, 0, offset + tint},
        {lr * c, lg * c, (lb + s) * c, 0, offset - warm},
        {0, 0, 0, 1, 0},
    }};
}

std::array<double, 3> applyColorMatrix(const ColorMatrix& m, double red, double green,
                                       double blue) {
    std::array<double, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        const double value = m[row][0] * red + m[row][1] * green + m[row][2] * blue + m[row][4];
        out[row] = std::clamp(value, 0.0, 255.0);
    }
    return out;
}

}  // namespace orvella
