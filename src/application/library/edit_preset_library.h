#pragma once

// The saved Auto Render edit presets as screens use them: the two operations
// of AutoEditPresetStore, each answered through a QFuture so the workspace
// keeps painting while the file is read or written. Failures travel inside
// the result as sentences; calls take effect in the order they are made.

#include <vector>

#include <QFuture>

#include "domain/common/result.h"
#include "domain/rendering/auto_edit_preset.h"

namespace orvella {

class EditPresetLibrary {
public:
    virtual ~EditPresetLibrary() = default;

    virtual QFuture<Result<std::vector<AutoEditPreset>>> load() = 0;
    // Replaces every saved preset with `presets`.
    virtual QFuture<Status> saveAll(std::vector<AutoEditPreset> presets) = 0;
};

}  // namespace orvella
