/*
 * Reads, writes, copies and hashes a clip's placement. The nested form and the clip's own flat
 * fields both pass through fromFields, which starts from the default placement and gives its
 * values as fallbacks. No range is applied here; normalizeClip does that.
 */
#include "domain/editing/clip_transform.h"

#include "domain/common/clearable.h"
#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"
#include "domain/common/numbers.h"

namespace orvella {

ClipTransform ClipTransform::fromJson(const JsonValue& value) {
    return fromFields(JsonFields(value));
}

ClipTransform ClipTransform::fromFields(const JsonFields& fields) {
    ClipTransform t;
    t.x = fields.real("x", t.x);
    t.y = fields.real("y", t.y);
    t.scale = fields.real("scale", t.scale);
    t.opacity = fields.real("opacity", t.opacity);
    return t;
}

void ClipTransform::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("x", x);
    sink.member("y", y);
    sink.member("scale", scale);
    sink.member("opacity", opacity);
    sink.endObject();
}

bool ClipTransform::isDefault() const {
    // Offsets are neutral at 0, but scale and opacity at 1, so an invisible clip with opacity 0 is
    // not default.
    return isNear(x, 0) && isNear(y, 0) && isNear(scale, 1) && isNear(opacity, 1);
}

ClipTransform ClipTransform::copyWith(const Changes& c) const {
    // Works on a copy, so the placement it is called on stays as it was.
    ClipTransform copy = *this;
    applyChange(copy.x, c.x);
    applyChange(copy.y, c.y);
    applyChange(copy.scale, c.scale);
    applyChange(copy.opacity, c.opacity);
    return copy;
}

std::size_t ClipTransform::hashValue() const {
    return hashFields(x, y, scale, opacity);
}

}  // namespace orvella
