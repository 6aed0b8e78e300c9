#pragma once

// A saved Auto Render edit preset given on the command line: a JSON file
// holding one preset object, in the form of an entry of auto_edit_presets.json.
// Bad values inside take their defaults, as they do in the store.

#include <QString>

#include "domain/common/result.h"
#include "domain/rendering/auto_edit_preset.h"

namespace orvella::cli {

Result<AutoEditPreset> readAutoEditPreset(const QString& path);

}  // namespace orvella::cli
