#pragma once

// How an Auto Render short looks: the canvas, a blurred and darkened copy of
// the source filling it, and a sharper, more saturated foreground band on top.

#include <cstddef>
#include <optional>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"

namespace orvella {

struct ShortsCompositionSpec {
    int width = 1080;
    int height = 1920;
    int foregroundHeight = 608;  // limited to 1...height where it is used
    double blurSigma = 34;
    int blurSteps = 3;
    double backgroundDarkness = 0.04;
    double backgroundSaturation = 1.24;
    double foregroundSaturation = 1.38;
    double contrast = 1.18;
    double gamma = 1.03;
    double sharpness = 0.55;
    double verticalOffset = 0.5;  // where the band sits: 0 top, 1 bottom

    // The band's top edge in pixels: (height - foregroundHeight) x
    // verticalOffset, rounded half away from zero. Absurd offsets saturate at
    // the int range instead of overflowing.
    int foregroundY() const;

    // The blur is part of the look and is never replaced.
    struct Changes {
        std::optional<int> width;
        std::optional<int> height;
        std::optional<int> foregroundHeight;
        std::optional<double> backgroundDarkness;
        std::optional<double> backgroundSaturation;
        std::optional<double> foregroundSaturation;
        std::optional<double> contrast;
        std::optional<double> gamma;
        std::optional<double> sharpness;
        std::optional<double> verticalOffset;
    };
    ShortsCompositionSpec copyWith(const Changes& changes) const;

    static ShortsCompositionSpec fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    std::size_t hashValue() const;
    friend bool operator==(const ShortsCompositionSpec&, const ShortsCompositionSpec&) = default;
};

}  // namespace orvella
