/*
 * Reads and writes the preset list as one whole document. load works through the outcomes of
 * LibraryDocument::read in a fixed order (I/O failure, no file, bad JSON, wrong root value) before
 * it converts any entry, and saveAll builds its text from the given list alone. Unlike the session
 * store, a damaged file is an error here, not an empty list.
 */
#include "application/library/auto_edit_preset_store.h"

#include <QDir>

#include "application/library/studio_data_file.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_writer.h"

namespace orvella {

QString AutoEditPresetStore::filePath() const {
    return studioDataFile(environment_, QString::fromLatin1(kFileName));
}

Result<std::vector<AutoEditPreset>> AutoEditPresetStore::load() const {
    using Presets = std::vector<AutoEditPreset>;
    const LibraryDocument document(filePath(), clock_, options_);
    const auto contents = document.read();
    if (!contents) {
        return contents.error();
    }
    // Must precede the checks below: a missing file holds no object either and would otherwise be
    // refused instead of giving an empty list.
    if (!contents->exists) {
        return Presets{};
    }
    // isObject() is false for a parse failure too, so this test comes first to keep the parser's
    // own message.
    if (!contents->parsed.ok()) {
        return Result<Presets>::failure("Could not read " +
                                        QDir::toNativeSeparators(document.path()).toStdString() +
                                        ": " + contents->parsed.error.message);
    }
    if (!contents->isObject()) {
        return Result<Presets>::failure("Preset store must contain a JSON object.");
    }
    Presets presets;
    if (const JsonValue list = JsonFields(contents->object()).value("presets"); list.isArray()) {
        presets.reserve(list.size());
        for (const JsonValue element : list.elements()) {
            presets.push_back(AutoEditPreset::fromJson(element));
        }
    }
    return presets;
}

Status AutoEditPresetStore::saveAll(const std::vector<AutoEditPreset>& presets) const {
    const LibraryDocument document(filePath(), clock_, options_);
    // The old contents are ignored, so keys other than these two do not survive a save.
    return document.replace([&](const LibraryDocument::Contents&) {
        std::string text;
        JsonTextWriter writer(text);
        writer.beginObject();
        writer.member("schemaVersion", kSchemaVersion);
        writer.key("presets");
        writer.beginArray();
        for (const AutoEditPreset& preset : presets) {
            preset.write(writer);
        }
        writer.endArray();
        writer.endObject();
        text.push_back('\n');
        return text;
    });
}

}  // namespace orvella
