/*
 * Loads, saves, compares and copies the audio settings of a clip. There are two ways in,
 * fromJson() for an object of its own and fromFlatFields() for settings stored among the clip's
 * fields, but write() produces only the first form.
 */
#include "domain/editing/clip_audio.h"

#include "domain/common/clearable.h"
#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"
#include "domain/common/numbers.h"

namespace orvella {

ClipAudio ClipAudio::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    ClipAudio a;
    a.fadeInSeconds = fields.real("fadeInSeconds", a.fadeInSeconds);
    a.fadeOutSeconds = fields.real("fadeOutSeconds", a.fadeOutSeconds);
    a.denoise = fields.boolean("denoise", a.denoise);
    a.voiceEffect = fields.enumeration("voiceEffect", a.voiceEffect);
    return a;
}

ClipAudio ClipAudio::fromFlatFields(const JsonFields& clipFields) {
    ClipAudio a;
    // Among the clip's fields the two fades carry an "audio" prefix; denoise and voiceEffect have
    // the same key in both forms.
    a.fadeInSeconds = clipFields.real("audioFadeInSeconds", a.fadeInSeconds);
    a.fadeOutSeconds = clipFields.real("audioFadeOutSeconds", a.fadeOutSeconds);
    a.denoise = clipFields.boolean("denoise", a.denoise);
    a.voiceEffect = clipFields.enumeration("voiceEffect", a.voiceEffect);
    return a;
}

void ClipAudio::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("fadeInSeconds", fadeInSeconds);
    sink.member("fadeOutSeconds", fadeOutSeconds);
    sink.member("denoise", denoise);
    sink.member("voiceEffect", voiceEffect);
    sink.endObject();
}

bool ClipAudio::isDefault() const {
    // Fades within 0.001 of zero count as none, so a fade of 0.0005 passes here although
    // operator== tells it apart from 0. A NaN fade does not pass.
    return isNear(fadeInSeconds, 0) && isNear(fadeOutSeconds, 0) && !denoise &&
           voiceEffect == VoiceEffect::none;
}

ClipAudio ClipAudio::copyWith(const Changes& c) const {
    ClipAudio copy = *this;
    applyChange(copy.fadeInSeconds, c.fadeInSeconds);
    applyChange(copy.fadeOutSeconds, c.fadeOutSeconds);
    applyChange(copy.denoise, c.denoise);
    applyChange(copy.voiceEffect, c.voiceEffect);
    return copy;
}

std::size_t ClipAudio::hashValue() const {
    return hashFields(fadeInSeconds, fadeOutSeconds, denoise, voiceEffect);
}

}  // namespace orvella
