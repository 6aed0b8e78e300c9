#pragma once

#include <cstddef>
#include <optional>
#include <string>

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

    static ColorGrade fromJson(const JsonValue& value);
    // Same member names in the nested "colorGrade" and in the legacy flat form.
    static ColorGrade fromFields(const JsonFields& fields);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    bool isDefault() const;
    std::size_t hashValue() const;
    friend bool operator==(const ColorGrade&, const ColorGrade&) = default;
};

}  // namespace orvella
