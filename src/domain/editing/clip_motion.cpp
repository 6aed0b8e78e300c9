/*
 * Converts a clip's motion settings to and from JSON and derives changed copies, a default test
 * and a hash from them. Both JSON forms end in fromFields, so a member read there works for
 * either. The field lists here are kept by hand, unlike the defaulted operator==, so a new field
 * has to be added to each of them.
 */
#include "domain/editing/clip_motion.h"

#include "domain/common/clearable.h"
#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"
#include "domain/common/numbers.h"

namespace orvella {

ClipMotion ClipMotion::fromJson(const JsonValue& value) {
    return fromFields(JsonFields(value));
}

ClipMotion ClipMotion::fromFields(const JsonFields& fields) {
    ClipMotion m;
    m.motionBlur = fields.boolean("motionBlur", m.motionBlur);
    m.motionInterpolation = fields.boolean("motionInterpolation", m.motionInterpolation);
    m.panningBlurIntensity = fields.real("panningBlurIntensity", m.panningBlurIntensity);
    // No range is applied while reading; normalizeClip limits the speed later, so a stored 250
    // becomes 100 there.
    m.speed = fields.real("speed", m.speed);
    m.reverse = fields.boolean("reverse", m.reverse);
    return m;
}

void ClipMotion::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("motionBlur", motionBlur);
    sink.member("motionInterpolation", motionInterpolation);
    sink.member("panningBlurIntensity", panningBlurIntensity);
    sink.member("speed", speed);
    sink.member("reverse", reverse);
    sink.endObject();
}

bool ClipMotion::isDefault() const {
    // Speed is neutral at 1, not 0. The doubles are compared with isNear, so a motion can count as
    // default and still differ from a fresh one under operator==.
    return !motionBlur && !motionInterpolation && isNear(panningBlurIntensity, 0) &&
           isNear(speed, 1) && !reverse;
}

ClipMotion ClipMotion::copyWith(const Changes& c) const {
    ClipMotion copy = *this;
    applyChange(copy.motionBlur, c.motionBlur);
    applyChange(copy.motionInterpolation, c.motionInterpolation);
    applyChange(copy.panningBlurIntensity, c.panningBlurIntensity);
    applyChange(copy.speed, c.speed);
    applyChange(copy.reverse, c.reverse);
    return copy;
}

std::size_t ClipMotion::hashValue() const {
    return hashFields(motionBlur, motionInterpolation, panningBlurIntensity, speed, reverse);
}

}  // namespace orvella
