#pragma once

// A named set of Auto Render settings the user saved: the look and encoding,
// the trims applied to every source and the two audio levels.

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/rendering/render_preset.h"

namespace orvella {

struct AutoEditPreset {
    std::string id;  // made by the IdSource (id_source.h) when the preset is created
    std::string name = "Untitled preset";
    RenderPreset renderPreset;
    double trimStartSeconds = 0;
    std::optional<double> trimEndSeconds;  // absent: the end of the source
    double sourceAudioVolume = 1;
    double overlayAudioVolume = 0.75;

    static AutoEditPreset fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    std::size_t hashValue() const;
    friend bool operator==(const AutoEditPreset&, const AutoEditPreset&) = default;
};

}  // namespace orvella
