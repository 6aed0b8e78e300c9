#pragma once

// What a workspace test builds the state with: a scripted picker, presets in
// memory, a processor whose renders the test scripts, recorded notifications,
// a fixed clock for identities, and stand-in previews.

#include <utility>
#include <vector>

#include <QString>

#include "application/export/create_shorts_export.h"
#include "application/platform/desktop_notifications.h"
#include "presentation/preview/preview_fakes.h"
#include "presentation/render_home_screen/workspace_services.h"
#include "support/recording_notifications.h"
#include "support/screen_stage.h"
#include "testing/in_memory_edit_preset_library.h"
#include "testing/scripted_file_picker.h"
#include "testing/scripted_video_processor.h"

namespace orvella::test {

struct WorkspaceStage {
    ScriptedFilePicker picker;
    InMemoryEditPresetLibrary presets;
    ScriptedVideoProcessor processor;
    CreateShortsExport exporter{processor};
    RecordingNotifications notifications;
    ManualClock clock{kStageNow};
    IdSource ids{clock};
    FakePreviewServices preview;

    WorkspaceServices services() {
        return {.filePicker = picker,
                .editPresets = presets,
                .shortsExport = exporter,
                .notifications = notifications,
                .ids = ids};
    }
};

}  // namespace orvella::test
