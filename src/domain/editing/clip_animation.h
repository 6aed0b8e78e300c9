#pragma once

#include <cstddef>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/timeline_enums.h"

namespace orvella {

// Entry and exit animation of a visual clip.
struct ClipAnimation {
    ClipAnimationType type = ClipAnimationType::none;
    double inDurationSeconds = 0.35;
    double outDurationSeconds = 0.35;

    static ClipAnimation fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the type and keeps both durations.
    ClipAnimation copyWith(ClipAnimationType newType) const;

    std::size_t hashValue() const;
    friend bool operator==(const ClipAnimation&, const ClipAnimation&) = default;
};

}  // namespace orvella
