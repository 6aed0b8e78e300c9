#pragma once

// An Auto Render look and encoding: the composition and the export settings.
// The studio ships one, "Gameplay Short", which is exactly the defaults.

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/rendering/export_settings.h"
#include "domain/rendering/shorts_composition_spec.h"

namespace orvella {

struct RenderPreset {
    std::string id = "gameplay_short_v1";
    std::string name = "Gameplay Short";
    ShortsCompositionSpec composition;
    ExportSettings exportSettings;

    // The built-in preset.
    static RenderPreset gameplayShort() { return {}; }

    // A preset's identity and name stay with it.
    struct Changes {
        std::optional<ShortsCompositionSpec> composition;
        std::optional<ExportSettings> exportSettings;
    };
    RenderPreset copyWith(const Changes& changes) const;

    static RenderPreset fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    std::size_t hashValue() const;
    friend bool operator==(const RenderPreset&, const RenderPreset&) = default;
};

}  // namespace orvella
