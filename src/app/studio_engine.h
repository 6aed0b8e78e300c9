#pragma once

// The media side of the studio, built once by the composition root: the
// ffmpeg tools and the one media probe (its per-path cache is the studio's),
// the Auto Render export, the previews' services, desktop notifications, the
// edit-preset store behind its background library. New identities come from
// the studio's one IdSource.
// The screens receive the bundles (WorkspaceServices, PreviewServices).

#include "app/studio_preview.h"
#include "application/export/create_shorts_export.h"
#include "application/library/auto_edit_preset_store.h"
#include "application/library/background_edit_preset_library.h"
#include "application/system/environment.h"
#include "domain/common/clock.h"
#include "domain/common/id_source.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_video_processor.h"
#include "infrastructure/notifications/desktop_notifier.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

struct StudioEngine {
    // The environment, the clock and the identity source must outlive the
    // engine. The previews keep timers of their own.
    StudioEngine(const Environment& environment, const Clock& clock, IdSource& identities)
        : executables(environment),
          probe(launcher, executables),
          videoProcessor(launcher, environment, probe),
          shortsExport(videoProcessor),
          previews(environment, launcher),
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
    FfmpegExecutables executables;
    FfmpegMediaProbe probe;
    FfmpegVideoProcessor videoProcessor;
    CreateShortsExport shortsExport;
    StudioPreview previews;
    PreviewServices preview;
    DesktopNotifier notifier;
    AutoEditPresetStore presetStore;
    BackgroundEditPresetLibrary editPresets;
    IdSource& ids;
};

}  // namespace orvella
