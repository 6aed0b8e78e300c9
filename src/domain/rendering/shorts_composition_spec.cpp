/*
 * Computes where the foreground band sits on the canvas, and copies, reads, writes and hashes the
 * composition settings. fromJson begins with the defaults declared in the struct and uses the same
 * twelve keys that write emits, so the two have to change together. A new field also needs a place
 * in hashValue, and in copyWith when callers may replace it, while the defaulted comparison picks
 * it up by itself.
 */
#include "domain/rendering/shorts_composition_spec.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

int ShortsCompositionSpec::foregroundY() const {
    // Subtracting in 64 bits keeps extreme heights from overflowing int. The defaults give 1920 -
    // 608 = 1312 pixels of room, and an offset of 0.5 puts the band at 656. A band taller than the
    // canvas makes the room, and so the result, negative.
    const double room = static_cast<double>(static_cast<std::int64_t>(height) - foregroundHeight);
    const double y = std::round(room * verticalOffset);
    // NaN comes from a NaN offset or from zero room times an infinite one, and converting it to
    // int would be undefined.
    if (std::isnan(y)) {
        return 0;
    }
    constexpr auto kLow = static_cast<double>(std::numeric_limits<int>::min());
    constexpr auto kHigh = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(y < kLow ? kLow : y > kHigh ? kHigh : y);
}

ShortsCompositionSpec ShortsCompositionSpec::copyWith(const Changes& changes) const {
    // The full copy is what carries blurSigma and blurSteps over, as Changes has no entry for
    // them.
    ShortsCompositionSpec copy = *this;
    copy.width = changes.width.value_or(width);
    copy.height = changes.height.value_or(height);
    copy.foregroundHeight = changes.foregroundHeight.value_or(foregroundHeight);
    copy.backgroundDarkness = changes.backgroundDarkness.value_or(backgroundDarkness);
    copy.backgroundSaturation = changes.backgroundSaturation.value_or(backgroundSaturation);
    copy.foregroundSaturation = changes.foregroundSaturation.value_or(foregroundSaturation);
    copy.contrast = changes.contrast.value_or(contrast);
    copy.gamma = changes.gamma.value_or(gamma);
    copy.sharpness = changes.sharpness.value_or(sharpness);
    copy.verticalOffset = changes.verticalOffset.value_or(verticalOffset);
    return copy;
}

ShortsCompositionSpec ShortsCompositionSpec::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    ShortsCompositionSpec s;
    s.width = fields.integer("width", s.width);
    s.height = fields.integer("height", s.height);
    s.foregroundHeight = fields.integer("foregroundHeight", s.foregroundHeight);
    s.blurSigma = fields.real("blurSigma", s.blurSigma);
    s.blurSteps = fields.integer("blurSteps", s.blurSteps);
    s.backgroundDarkness = fields.real("backgroundDarkness", s.backgroundDarkness);
    s.backgroundSaturation = fields.real("backgroundSaturation", s.backgroundSaturation);
    s.foregroundSaturation = fields.real("foregroundSaturation", s.foregroundSaturation);
    s.contrast = fields.real("contrast", s.contrast);
    s.gamma = fields.real("gamma", s.gamma);
    s.sharpness = fields.real("sharpness", s.sharpness);
    s.verticalOffset = fields.real("verticalOffset", s.verticalOffset);
    return s;
}

void ShortsCompositionSpec::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("width", width);
    sink.member("height", height);
    sink.member("foregroundHeight", foregroundHeight);
    sink.member("blurSigma", blurSigma);
    sink.member("blurSteps", blurSteps);
    sink.member("backgroundDarkness", backgroundDarkness);
    sink.member("backgroundSaturation", backgroundSaturation);
    sink.member("foregroundSaturation", foregroundSaturation);
    sink.member("contrast", contrast);
    sink.member("gamma", gamma);
    sink.member("sharpness", sharpness);
    sink.member("verticalOffset", verticalOffset);
    sink.endObject();
}

std::size_t ShortsCompositionSpec::hashValue() const {
    // Covers the same fields as the comparison; hashing something that is not compared could give
    // equal specs different hashes.
    return hashFields(width, height, foregroundHeight, blurSigma, blurSteps, backgroundDarkness,
                      backgroundSaturation, foregroundSaturation, contrast, gamma, sharpness,
                      verticalOffset);
}

}  // namespace orvella
