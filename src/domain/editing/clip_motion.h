#pragma once

#include <cstddef>
#include <optional>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"

namespace orvella {

class JsonFields;

// Speed, direction and motion treatment of a clip.
struct ClipMotion {
    bool motionBlur = false;
    bool motionInterpolation = false;
    double panningBlurIntensity = 0;
    double speed = 1;  // accepted at export from 0.1 to 100
    bool reverse = false;

    struct Changes {
        std::optional<bool> motionBlur;
        std::optional<bool> motionInterpolation;
        std::optional<double> panningBlurIntensity;
        std::optional<double> speed;
        std::optional<bool> reverse;
    };

    static ClipMotion fromJson(const JsonValue& value);
    // Same member names in the nested "motion" and in the flat form, still read.
    static ClipMotion fromFields(const JsonFields& fields);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    ClipMotion copyWith(const Changes& changes) const;

    bool isDefault() const;
    std::size_t hashValue() const;
    friend bool operator==(const ClipMotion&, const ClipMotion&) = default;
};

}  // namespace orvella
