#pragma once

#include <cstddef>
#include <optional>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/timeline_enums.h"

namespace orvella {

// Entry and exit animation of a visual clip.
struct ClipAnimation {
    ClipAnimationType type = ClipAnimationType::none;
    double inDurationSeconds = 0.35;
    double outDurationSeconds = 0.35;

    struct Changes {
        std::optional<ClipAnimationType> type;
        std::optional<double> inDurationSeconds;
        std::optional<double> outDurationSeconds;
    };

    static ClipAnimation fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    ClipAnimation copyWith(const Changes& changes) const;

    std::size_t hashValue() const;
    friend bool operator==(const ClipAnimation&, const ClipAnimation&) = default;
};

}  // namespace orvella
