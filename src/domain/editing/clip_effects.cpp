/*
 * Loads, saves, merges and hashes the effect settings of a visual clip. Both readers start from a
 * default object and pass its values as fallbacks, write puts out the nested form that fromJson
 * reads back, and the chroma key is handed on to its own reader, writer and copyWith.
 */
#include "domain/editing/clip_effects.h"

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"
#include "domain/common/numbers.h"

namespace orvella {

ClipEffects ClipEffects::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    ClipEffects e;
    e.sharpness = fields.real("sharpness", e.sharpness);
    e.blendMode = fields.enumeration("blendMode", e.blendMode);
    e.chromaKey = ChromaKeySpec::fromJson(fields.value("chromaKey"));
    e.overlayEffectId = fields.text("overlayEffectId");
    return e;
}

ClipEffects ClipEffects::fromFlatFields(const JsonFields& clipFields) {
    ClipEffects e;
    e.sharpness = clipFields.real("sharpness", e.sharpness);
    return e;
}

void ClipEffects::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("sharpness", sharpness);
    sink.member("blendMode", blendMode);
    sink.key("chromaKey");
    chromaKey.write(sink);
    sink.member("overlayEffectId", overlayEffectId);
    sink.endObject();
}

bool ClipEffects::isDefault() const {
    // An empty overlay id counts as none here, although operator== tells an empty string from an
    // absent one.
    return isNear(sharpness, 0) && blendMode == ClipBlendMode::normal && !chromaKey.enabled &&
           (!overlayEffectId || overlayEffectId->empty());
}

ClipEffects ClipEffects::copyWith(const Changes& c) const {
    ClipEffects copy = *this;
    applyChange(copy.sharpness, c.sharpness);
    applyChange(copy.blendMode, c.blendMode);
    // Handed down because c.chromaKey is itself a set of changes, not a whole key to put in place
    // of the old one.
    copy.chromaKey = chromaKey.copyWith(c.chromaKey);
    applyChange(copy.overlayEffectId, c.overlayEffectId);
    return copy;
}

std::size_t ClipEffects::hashValue() const {
    return hashFields(sharpness, blendMode, chromaKey, overlayEffectId);
}

}  // namespace orvella
