/*
 * Converts a clip's entry and exit animation to and from JSON, and copies and hashes it.
 * fromJson() and write() must use the same key names, or saved settings would not be found again.
 */
#include "domain/editing/clip_animation.h"

#include "domain/common/clearable.h"
#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

ClipAnimation ClipAnimation::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    ClipAnimation a;
    // The initial values of a serve as fallbacks: none for the type and 0.35 for each duration.
    a.type = fields.enumeration("type", a.type);
    a.inDurationSeconds = fields.real("inDurationSeconds", a.inDurationSeconds);
    a.outDurationSeconds = fields.real("outDurationSeconds", a.outDurationSeconds);
    return a;
}

void ClipAnimation::write(JsonSink& sink) const {
    sink.beginObject();
    // The enum overload of member() writes the type as its name, not its number.
    sink.member("type", type);
    sink.member("inDurationSeconds", inDurationSeconds);
    sink.member("outDurationSeconds", outDurationSeconds);
    sink.endObject();
}

ClipAnimation ClipAnimation::copyWith(const Changes& c) const {
    ClipAnimation copy = *this;
    applyChange(copy.type, c.type);
    applyChange(copy.inDurationSeconds, c.inDurationSeconds);
    applyChange(copy.outDurationSeconds, c.outDurationSeconds);
    return copy;
}

std::size_t ClipAnimation::hashValue() const {
    // Covers the same three fields that operator== compares.
    return hashFields(type, inDurationSeconds, outDurationSeconds);
}

}  // namespace orvella
