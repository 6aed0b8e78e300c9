/*
 * Reads, writes and hashes a saved preset, leaving the nested render preset to RenderPreset's own
 * functions. Reading starts from a default-constructed preset and offers each default as the
 * fallback for its field.
 */
#include "domain/rendering/auto_edit_preset.h"

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

AutoEditPreset AutoEditPreset::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    AutoEditPreset preset;
    preset.id = fields.text("id", preset.id);
    preset.name = fields.text("name", preset.name);
    preset.renderPreset = RenderPreset::fromJson(fields.value("renderPreset"));
    preset.trimStartSeconds = fields.real("trimStartSeconds", preset.trimStartSeconds);
    // No fallback is passed here, because an absent end means the end of the source and must not
    // turn into a number.
    preset.trimEndSeconds = fields.real("trimEndSeconds");
    preset.sourceAudioVolume = fields.real("sourceAudioVolume", preset.sourceAudioVolume);
    preset.overlayAudioVolume = fields.real("overlayAudioVolume", preset.overlayAudioVolume);
    return preset;
}

void AutoEditPreset::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("id", id);
    sink.member("name", name);
    // The key has to come first: the nested preset then writes itself as that key's value.
    sink.key("renderPreset");
    renderPreset.write(sink);
    sink.member("trimStartSeconds", trimStartSeconds);
    sink.member("trimEndSeconds", trimEndSeconds);
    sink.member("sourceAudioVolume", sourceAudioVolume);
    sink.member("overlayAudioVolume", overlayAudioVolume);
    sink.endObject();
}

std::size_t AutoEditPreset::hashValue() const {
    return hashFields(id, name, renderPreset, trimStartSeconds, trimEndSeconds, sourceAudioVolume,
                      overlayAudioVolume);
}

}  // namespace orvella
