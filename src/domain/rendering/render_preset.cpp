/*
 * Copies, reads, writes and hashes a render preset, delegating the composition and the export
 * settings to their own types.
 */
#include "domain/rendering/render_preset.h"

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

// Each part is replaced whole, not merged: to alter one export setting, pass the result of
// ExportSettings::copyWith.
RenderPreset RenderPreset::copyWith(const Changes& changes) const {
    RenderPreset copy = *this;
    copy.composition = changes.composition.value_or(composition);
    copy.exportSettings = changes.exportSettings.value_or(exportSettings);
    return copy;
}

RenderPreset RenderPreset::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    RenderPreset preset;
    preset.id = fields.text("id", preset.id);
    preset.name = fields.text("name", preset.name);
    // The nested readers build their parts from scratch, so the defaults inside a part come from
    // that part's type, not from `preset`.
    preset.composition = ShortsCompositionSpec::fromJson(fields.value("composition"));
    preset.exportSettings = ExportSettings::fromJson(fields.value("exportSettings"));
    return preset;
}

void RenderPreset::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("id", id);
    sink.member("name", name);
    sink.key("composition");
    composition.write(sink);
    sink.key("exportSettings");
    exportSettings.write(sink);
    sink.endObject();
}

// Covers the four fields that the defaulted equality compares.
std::size_t RenderPreset::hashValue() const {
    return hashFields(id, name, composition, exportSettings);
}

}  // namespace orvella
