#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"

namespace orvella {

// Keys out one colour of a clip.
struct ChromaKeySpec {
    bool enabled = false;
    std::string colorHex = "00FF00";  // six hex digits, no "#"
    double similarity = 0.18;
    double blend = 0.08;
    double despill = 0;

    struct Changes {
        std::optional<bool> enabled;
        std::optional<std::string> colorHex;
        std::optional<double> similarity;
        std::optional<double> blend;
        std::optional<double> despill;
    };

    static ChromaKeySpec fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    ChromaKeySpec copyWith(const Changes& changes) const;

    std::size_t hashValue() const;
    friend bool operator==(const ChromaKeySpec&, const ChromaKeySpec&) = default;
};

}  // namespace orvella
