#pragma once

// The Custom Timeline editor's real tools, as the studio's routes get them,
// for tests of the routes that do not drive the editor itself: its dialogs
// and notifications go to what the test passes, the previews run on a real
// launcher, and the FFmpeg programs are looked up in an empty environment.

#include "app/studio_editor_services.h"
#include "app/studio_preview.h"
#include "infrastructure/process/process_launcher.h"
#include "testing/fixed_environment.h"

namespace orvella::test {

struct EditorToolsStage {
    // Everything given must outlive the stage.
    EditorToolsStage(FilePicker& picker, DesktopNotifications& notifications, IdSource& ids,
                     TimerSource& timers)
        : tools(picker, environment, ids, notifications, timers, preview) {}

    ManualEditorServices services() { return tools.services(); }

    FixedEnvironment environment{{}, QString()};
    QtProcessLauncher launcher;
    StudioPreview preview{environment, launcher};
    StudioEditorServices tools;
};

}  // namespace orvella::test
