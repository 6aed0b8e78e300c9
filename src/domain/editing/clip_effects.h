#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/clearable.h"
#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/chroma_key_spec.h"
#include "domain/editing/timeline_enums.h"

namespace orvella {

class JsonFields;

// Sharpening, blending and keying of a visual clip.
struct ClipEffects {
    double sharpness = 0;
    ClipBlendMode blendMode = ClipBlendMode::normal;
    ChromaKeySpec chromaKey;
    std::optional<std::string> overlayEffectId;

    struct Changes {
        std::optional<double> sharpness;
        std::optional<ClipBlendMode> blendMode;
        ChromaKeySpec::Changes chromaKey;
        Clearable<std::string> overlayEffectId;
    };

    static ClipEffects fromJson(const JsonValue& value);
    // The flat form, still read, carries only "sharpness".
    static ClipEffects fromFlatFields(const JsonFields& clipFields);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    ClipEffects copyWith(const Changes& changes) const;

    // The key's colour and tolerances do not matter while it is disabled.
    bool isDefault() const;
    std::size_t hashValue() const;
    friend bool operator==(const ClipEffects&, const ClipEffects&) = default;
};

}  // namespace orvella
