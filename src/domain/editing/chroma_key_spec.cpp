/*
 * Reads, writes, copies and hashes the colour key settings of a clip. A new field has to be added
 * to each of these functions and to Changes, while the defaulted comparison picks it up by itself.
 */
#include "domain/editing/chroma_key_spec.h"

#include "domain/common/clearable.h"
#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

ChromaKeySpec ChromaKeySpec::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    ChromaKeySpec k;
    // The fallback is the value k was just initialised with, so defaults are set only in the
    // struct.
    k.enabled = fields.boolean("enabled", k.enabled);
    k.colorHex = fields.text("colorHex", k.colorHex);
    k.similarity = fields.real("similarity", k.similarity);
    k.blend = fields.real("blend", k.blend);
    k.despill = fields.real("despill", k.despill);
    return k;
}

void ChromaKeySpec::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("enabled", enabled);
    sink.member("colorHex", colorHex);
    sink.member("similarity", similarity);
    sink.member("blend", blend);
    sink.member("despill", despill);
    sink.endObject();
}

// With only similarity set to 0.3 in the changes, the other four fields keep their values.
ChromaKeySpec ChromaKeySpec::copyWith(const Changes& c) const {
    ChromaKeySpec copy = *this;
    applyChange(copy.enabled, c.enabled);
    applyChange(copy.colorHex, c.colorHex);
    applyChange(copy.similarity, c.similarity);
    applyChange(copy.blend, c.blend);
    applyChange(copy.despill, c.despill);
    return copy;
}

std::size_t ChromaKeySpec::hashValue() const {
    return hashFields(enabled, colorHex, similarity, blend, despill);
}

}  // namespace orvella
