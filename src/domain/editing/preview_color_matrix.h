#pragma once

// The colour of a clip as the editor previews it: its grade and its look (the
// LUT it carries) folded into one 4×5 colour matrix over 0–255 channel values.
// The look tables here are also what the shipped .cube files are generated
// from, so a look previews the way it renders.

#include <array>
#include <string_view>

#include "domain/editing/color_grade.h"

namespace orvella {

// How a look shifts the preview, at full strength k = 1 and scaled by k.
struct LookAdjustments {
    double brightnessOffset = 0;  // added to brightness (−0.5 to 0.5 scale)
    double contrastFactor = 1;
    double saturationFactor = 1;
    double temperatureShift = 0;  // added to red and taken from blue, 0–255 scale
    double tintShift = 0;         // added to green, 0–255 scale

    friend bool operator==(const LookAdjustments&, const LookAdjustments&) = default;
};

// The looks the editor offers: "cinematic", "retro", "portrait", "mono",
// "vlog"; any other id is neutral. `intensity` is clamped to 0–1.
LookAdjustments lookAdjustments(std::string_view lutId, double intensity);

// Rows red, green, blue, alpha; columns: factors for red, green, blue, alpha,
// then an offset in 0–255 units.
using ColorMatrix = std::array<std::array<double, 5>, 4>;

ColorMatrix previewColorMatrix(const ColorGrade& grade);

// Applies a colour matrix to one 0–255 colour, clamping the result.
std::array<double, 3> applyColorMatrix(const ColorMatrix& matrix, double red, double green,
                                       double blue);

}  // namespace orvella
