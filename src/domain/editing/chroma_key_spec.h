#pragma once

#include <cstddef>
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

    static ChromaKeySpec fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    std::size_t hashValue() const;
    friend bool operator==(const ChromaKeySpec&, const ChromaKeySpec&) = default;
};

}  // namespace orvella
