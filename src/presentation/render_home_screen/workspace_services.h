#pragma once

// What the project workspace's Auto Render workflow is built with: every seam
// it reaches outside itself through. The composition root builds the
// studio's own (StudioEngine::workspace in src/app); tests pass stand-ins.
// The bundle holds references; all must outlive the workspace.
//
//   filePicker     "Add Videos", "Add Audio"
//   editPresets    the saved edit presets
//   shortsExport   validates and renders each short of a batch
//   notifications  "Render complete" / "Render failed" on the desktop
//   ids            every new preset's id

#include "application/export/create_shorts_export.h"
#include "application/library/edit_preset_library.h"
#include "application/platform/desktop_notifications.h"
#include "application/platform/file_picker.h"
#include "domain/common/id_source.h"

namespace orvella {

struct WorkspaceServices {
    FilePicker& filePicker;
    EditPresetLibrary& editPresets;
    const CreateShortsExport& shortsExport;
    DesktopNotifications& notifications;
    IdSource& ids;
};

}  // namespace orvella
