/*
 * Copies, reads, writes and hashes the encoding settings. Reading begins with the defaults
 * declared in the struct and passes each one as the fallback for its key, so those defaults live
 * in one place. The hash takes in the same nine fields that the defaulted equality compares.
 */
#include "domain/rendering/export_settings.h"

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

// Starting from a full copy carries over the codec, encoder preset and audio bitrate, which
// Changes cannot name. A set value counts even when it is false or 0: motionBlur = false switches
// blur off, while an unset motionBlur keeps the current choice. From the defaults, a change of
// only crf to 20 gives crf 20 and still 60 frames per second.
ExportSettings ExportSettings::copyWith(const Changes& changes) const {
    ExportSettings copy = *this;
    copy.crf = changes.crf.value_or(crf);
    copy.frameRate = changes.frameRate.value_or(frameRate);
    copy.interpolationQuality = changes.interpolationQuality.value_or(interpolationQuality);
    copy.motionBlur = changes.motionBlur.value_or(motionBlur);
    copy.panningBlurIntensity = changes.panningBlurIntensity.value_or(panningBlurIntensity);
    copy.temporalSmoothing = changes.temporalSmoothing.value_or(temporalSmoothing);
    return copy;
}

ExportSettings ExportSettings::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    ExportSettings s;
    s.frameRate = fields.integer("frameRate", s.frameRate);
    s.crf = fields.integer("crf", s.crf);
    s.videoCodec = fields.text("videoCodec", s.videoCodec);
    s.encoderPreset = fields.text("encoderPreset", s.encoderPreset);
    s.audioBitrate = fields.text("audioBitrate", s.audioBitrate);
    s.temporalSmoothing = fields.enumeration("temporalSmoothing", s.temporalSmoothing);
    s.motionBlur = fields.boolean("motionBlur", s.motionBlur);
    s.panningBlurIntensity = fields.real("panningBlurIntensity", s.panningBlurIntensity);
    s.interpolationQuality = fields.enumeration("interpolationQuality", s.interpolationQuality);
    return s;
}

// These keys must match the ones fromJson looks up.
void ExportSettings::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("frameRate", frameRate);
    sink.member("crf", crf);
    sink.member("videoCodec", videoCodec);
    sink.member("encoderPreset", encoderPreset);
    sink.member("audioBitrate", audioBitrate);
    sink.member("temporalSmoothing", temporalSmoothing);
    sink.member("motionBlur", motionBlur);
    sink.member("panningBlurIntensity", panningBlurIntensity);
    sink.member("interpolationQuality", interpolationQuality);
    sink.endObject();
}

std::size_t ExportSettings::hashValue() const {
    return hashFields(frameRate, crf, videoCodec, encoderPreset, audioBitrate, temporalSmoothing,
                      motionBlur, panningBlurIntensity, interpolationQuality);
}

}  // namespace orvella
