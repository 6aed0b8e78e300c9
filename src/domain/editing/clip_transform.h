#pragma once

#include <cstddef>
#include <optional>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"

namespace orvella {

class JsonFields;

// Placement of a visual clip on the canvas.
struct ClipTransform {
    double x = 0;        // centre offset from the canvas centre, in half canvas widths
    double y = 0;        // in half canvas heights, positive downwards
    double scale = 1;    // factor on the source's own pixel size
    double opacity = 1;  // 0 to 1; 0 is not drawn

    struct Changes {
        std::optional<double> x;
        std::optional<double> y;
        std::optional<double> scale;
        std::optional<double> opacity;
    };

    static ClipTransform fromJson(const JsonValue& value);
    // Reads "x", "y", "scale", "opacity" from an object that may be a clip's own
    // (the flat form, still read) or the nested "transform".
    static ClipTransform fromFields(const JsonFields& fields);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    ClipTransform copyWith(const Changes& changes) const;

    bool isDefault() const;
    std::size_t hashValue() const;
    friend bool operator==(const ClipTransform&, const ClipTransform&) = default;
};

}  // namespace orvella
