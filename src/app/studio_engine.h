#pragma once

// The media side of the studio, built once by the composition root: the
// previews' services with the one media probe (its per-path cache is the
// studio's: the Auto Render export and the Custom Timeline editor use it
// too), the Auto Render export, desktop notifications, the edit-preset store
// behind its background library. New identities come from the studio's one
// IdSource.
// The screens receive the bundles (WorkspaceServices, PreviewServices).

#include "app/studio_preview.h"
#include "application/export/create_shorts_export.h"
#include "application/library/auto_edit_preset_store.h"
#include "application/library/background_edit_preset_library.h"
#include "application/system/environment.h"
#include "domain/common/clock.h"
#include "domain/common/id_source.h"
#include "infrastructure/ffmpeg/ffmpeg_video_processor.h"
#include "infrastructure/notifications/desktop_notifier.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/render_home_screen/workspace_services.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

struct StudioEngine {
    // The environment, the clock and the identity source must outlive the
    // engine. The previews keep timers of their own.
    StudioEngine(const Environment& environment, const Clock& clock, IdSource& identities)
        : previews(environment, launcher),
          videoProcessor(launcher, environment, previews.probe()),
          shortsExport(videoProcessor),
          preview(previews.services()),
          notifier(launcher),
          presetStore(environment, clock),
          editPresets(presetStore),
          ids(identities) {}

    WorkspaceServices workspace(FilePicker& filePicker) {
        return {.filePicker = filePicker,
                .editPresets = editPresets,
                .shortsExport = shortsExport,
                .notifications = notifier,
                .ids = ids};
    }

    QtProcessLauncher launcher;
    StudioPreview previews;
    FfmpegVideoProcessor videoProcessor;
    CreateShortsExport shortsExport;
    PreviewServices preview;
    DesktopNotifier notifier;
    AutoEditPresetStore presetStore;
    BackgroundEditPresetLibrary editPresets;
    IdSource& ids;
};

}  // namespace orvella
