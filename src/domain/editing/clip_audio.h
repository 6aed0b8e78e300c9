#pragma once

#include <cstddef>
#include <optional>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/timeline_enums.h"

namespace orvella {

class JsonFields;

// Sound treatment of a clip.
struct ClipAudio {
    double fadeInSeconds = 0;
    double fadeOutSeconds = 0;
    bool denoise = false;
    VoiceEffect voiceEffect = VoiceEffect::none;

    struct Changes {
        std::optional<double> fadeInSeconds;
        std::optional<double> fadeOutSeconds;
        std::optional<bool> denoise;
        std::optional<VoiceEffect> voiceEffect;
    };

    static ClipAudio fromJson(const JsonValue& value);
    // The flat form, still read: "audioFadeInSeconds", "audioFadeOutSeconds",
    // "denoise", "voiceEffect" on the clip itself.
    static ClipAudio fromFlatFields(const JsonFields& clipFields);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    ClipAudio copyWith(const Changes& changes) const;

    bool isDefault() const;
    std::size_t hashValue() const;
    friend bool operator==(const ClipAudio&, const ClipAudio&) = default;
};

}  // namespace orvella
