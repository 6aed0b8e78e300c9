/*
 * Carries a clip's colour correction between JSON and memory and makes changed copies of it. The
 * nested and the flat form share fromFields, where a default grade supplies the fallbacks. The
 * numbers are kept as read; normalizeClip is where they are limited. The hash is built from the
 * same fields that the defaulted operator== compares.
 */
#include "domain/editing/color_grade.h"

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"
#include "domain/common/numbers.h"

namespace orvella {

ColorGrade ColorGrade::fromJson(const JsonValue& value) {
    return fromFields(JsonFields(value));
}

ColorGrade ColorGrade::fromFields(const JsonFields& fields) {
    // Some fields are neutral at 1 and others at 0, so the fallbacks come from this object instead
    // of being written out again.
    ColorGrade g;
    g.saturation = fields.real("saturation", g.saturation);
    g.brightness = fields.real("brightness", g.brightness);
    g.contrast = fields.real("contrast", g.contrast);
    g.gamma = fields.real("gamma", g.gamma);
    g.temperature = fields.real("temperature", g.temperature);
    g.tint = fields.real("tint", g.tint);
    g.highlights = fields.real("highlights", g.highlights);
    g.shadows = fields.real("shadows", g.shadows);
    g.fade = fields.real("fade", g.fade);
    g.vignette = fields.real("vignette", g.vignette);
    // Has no fallback argument, unlike the numbers: the default grade has no LUT id to offer.
    g.lutId = fields.text("lutId");
    g.lutIntensity = fields.real("lutIntensity", g.lutIntensity);
    return g;
}

void ColorGrade::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("saturation", saturation);
    sink.member("brightness", brightness);
    sink.member("contrast", contrast);
    sink.member("gamma", gamma);
    sink.member("temperature", temperature);
    sink.member("tint", tint);
    sink.member("highlights", highlights);
    sink.member("shadows", shadows);
    sink.member("fade", fade);
    sink.member("vignette", vignette);
    sink.member("lutId", lutId);
    sink.member("lutIntensity", lutIntensity);
    sink.endObject();
}

bool ColorGrade::isDefault() const {
    // The LUT intensity counts even when no LUT is set, so a grade with only lutIntensity 0.5 is
    // not default. An empty LUT id is treated like an absent one.
    return isNear(saturation, 1) && isNear(contrast, 1) && isNear(gamma, 1) &&
           isNear(lutIntensity, 1) && isNear(brightness, 0) && isNear(temperature, 0) &&
           isNear(tint, 0) && isNear(highlights, 0) && isNear(shadows, 0) && isNear(fade, 0) &&
           isNear(vignette, 0) && (!lutId || lutId->empty());
}

ColorGrade ColorGrade::copyWith(const Changes& c) const {
    ColorGrade copy = *this;
    applyChange(copy.saturation, c.saturation);
    applyChange(copy.brightness, c.brightness);
    applyChange(copy.contrast, c.contrast);
    applyChange(copy.gamma, c.gamma);
    applyChange(copy.temperature, c.temperature);
    applyChange(copy.tint, c.tint);
    applyChange(copy.highlights, c.highlights);
    applyChange(copy.shadows, c.shadows);
    applyChange(copy.fade, c.fade);
    applyChange(copy.vignette, c.vignette);
    // A Clearable can also remove the id, which a plain optional could not tell from "not given".
    // Clearing it leaves lutIntensity as it was unless that is changed too.
    applyChange(copy.lutId, c.lutId);
    applyChange(copy.lutIntensity, c.lutIntensity);
    return copy;
}

std::size_t ColorGrade::hashValue() const {
    // Exact values go in, not the isNear view of isDefault, so the hash stays in line with
    // operator==.
    return hashFields(saturation, brightness, contrast, gamma, temperature, tint, highlights,
                      shadows, fade, vignette, lutId, lutIntensity);
}

}  // namespace orvella
