#pragma once

// How an Auto Render short is encoded, and how its motion is smoothed to the
// output frame rate.

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/rendering/interpolation_quality.h"

namespace orvella {

struct ExportSettings {
    int frameRate = 60;
    int crf = 16;
    std::string videoCodec = "libx264";
    std::string encoderPreset = "medium";
    std::string audioBitrate = "192k";
    TemporalSmoothingMode temporalSmoothing = TemporalSmoothingMode::fpsConversion;
    bool motionBlur = false;
    double panningBlurIntensity = 0;
    InterpolationQuality interpolationQuality = InterpolationQuality::balanced;

    // The codec, encoder preset and audio bitrate are fixed by the preset and
    // are never replaced.
    struct Changes {
        std::optional<int> crf;
        std::optional<int> frameRate;
        std::optional<InterpolationQuality> interpolationQuality;
        std::optional<bool> motionBlur;
        std::optional<double> panningBlurIntensity;
        std::optional<TemporalSmoothingMode> temporalSmoothing;
    };
    ExportSettings copyWith(const Changes& changes) const;

    static ExportSettings fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    std::size_t hashValue() const;
    friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

}  // namespace orvella
