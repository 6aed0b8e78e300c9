#pragma once

// The user's named Auto Render presets, in auto_edit_presets.json in the
// studio's data folder (studio_data_file.h): {"schemaVersion": 1,
// "presets": [...]} in the user's order.
//
//   load     no file gives no presets; a file that cannot be read, is not
//            JSON or is not an object fails ("Preset store must contain a
//            JSON object."); without a "presets" list there are no presets;
//            bad values inside a preset take their defaults.
//   saveAll  replaces the whole file with the given list.
//
// Writes are atomic, serialised per file, and keep a document that load
// would refuse aside before replacing it (library_document.h).

#include <vector>

#include <QString>

#include "application/library/library_document.h"
#include "application/system/environment.h"
#include "domain/common/clock.h"
#include "domain/common/result.h"
#include "domain/rendering/auto_edit_preset.h"

namespace orvella {

class AutoEditPresetStore {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr const char* kFileName = "auto_edit_presets.json";

    // The environment and the clock must outlive the store.
    AutoEditPresetStore(const Environment& environment, const Clock& clock,
                        LibraryDocument::Options options = {})
        : environment_(environment), clock_(clock), options_(options) {}

    QString filePath() const;

    Result<std::vector<AutoEditPreset>> load() const;
    Status saveAll(const std::vector<AutoEditPreset>& presets) const;

private:
    const Environment& environment_;
    const Clock& clock_;
    LibraryDocument::Options options_;
};

}  // namespace orvella
