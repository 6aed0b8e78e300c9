#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/clearable.h"
#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"

namespace orvella {

class JsonFields;

// Colour correction of a visual clip. How each value becomes a filter is the
// filter snippets' business.
struct ColorGrade {
    double saturation = 1;
    double brightness = 0;
    double contrast = 1;
    double gamma = 1;
    double temperature = 0;
    double tint = 0;
    double highlights = 0;
    double shadows = 0;
    double fade = 0;
    double vignette = 0;
    std::optional<std::string> lutId;
    double lutIntensity = 1;

    struct Changes {
        std::optional<double> saturation;
        std::optional<double> brightness;
        std::optional<double> contrast;
        std::optional<double> gamma;
        std::optional<double> temperature;
        std::optional<double> tint;
        std::optional<double> highlights;
        std::optional<double> shadows;
        std::optional<double> fade;
        std::optional<double> vignette;
        Clearable<std::string> lutId;
        std::optional<double> lutIntensity;
    };

    static ColorGrade fromJson(const JsonValue& value);
    // Same member names in the nested "colorGrade" and in the flat form, still read.
    static ColorGrade fromFields(const JsonFields& fields);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    ColorGrade copyWith(const Changes& changes) const;

    bool isDefault() const;
    std::size_t hashValue() const;
    friend bool operator==(const ColorGrade&, const ColorGrade&) = default;
};

}  // namespace orvella
