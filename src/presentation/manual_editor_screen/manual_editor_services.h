#pragma once

// What the Custom Timeline editor is built with: every seam its state reaches
// outside the timeline through, and the previews its canvas draws with. The
// composition root builds the studio's own (StudioEditorServices in src/app)
// and keeps them alive while any editor exists; tests pass stand-ins. The
// bundle holds references.
//
//   filePicker      the host's dialogs: "Add video", "Add audio", "Open
//                   project", "Save project"
//   projectStore    reads and writes ".orvproj" files
//   mediaProbe      length, frame rate and sound of an imported file
//   mediaTools      thumbnails of imported videos, reversed sound for playback
//   timelineExport  validates and renders the timeline
//   notifications   "Export complete" / "Export failed" on the desktop
//   ids             every new clip's id
//   timers          the playback clock (its steady time) and every delay
//   previewAudio    one player per audible clip while playing
//   preview         frame streams and still frames for the preview canvas

#include "application/editing/editor_media_tools.h"
#include "application/editing/media_probe.h"
#include "application/editing/project_store.h"
#include "application/export/create_manual_timeline_export.h"
#include "application/platform/desktop_notifications.h"
#include "application/platform/file_picker.h"
#include "application/preview/preview_audio_launcher.h"
#include "application/timing/timer_source.h"
#include "domain/common/id_source.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

struct ManualEditorServices {
    FilePicker& filePicker;
    const ProjectStore& projectStore;
    MediaProbe& mediaProbe;
    EditorMediaTools& mediaTools;
    const CreateManualTimelineExport& timelineExport;
    DesktopNotifications& notifications;
    IdSource& ids;
    TimerSource& timers;
    PreviewAudioLauncher& previewAudio;
    PreviewServices preview;
};

}  // namespace orvella
