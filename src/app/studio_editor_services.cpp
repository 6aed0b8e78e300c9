/*
 * Builds the Custom Timeline editor's tools once, on one launcher and one set of executables, and
 * hands them out through services(). The probe and the previews come from the shared StudioPreview
 * instead of being built here.
 */
#include "app/studio_editor_services.h"

namespace orvella {

// Members are built in the order the class declares them, so launcher_, executables_,
// capabilities_ and fonts_ must stay declared before the tools that take them. Thumbnails and
// preview sound get separate cache folders.
StudioEditorServices::StudioEditorServices(FilePicker& filePicker, const Environment& environment,
                                           IdSource& ids, DesktopNotifications& notifications,
                                           TimerSource& timers, StudioPreview& preview)
    : filePicker_(filePicker),
      ids_(ids),
      notifications_(notifications),
      timers_(timers),
      preview_(preview),
      executables_(environment),
      capabilities_(launcher_, executables_),
      fonts_(environment),
      timelineProcessor_(launcher_, environment, capabilities_, fonts_),
      mediaTools_(launcher_, executables_, preview.cache().folder(QStringLiteral("thumbnails")),
                  preview.cache().folder(QStringLiteral("preview_audio")),
                  FfmpegEditorMediaTools::kTimeLimit, preview.cacheListener()),
      previewAudio_(launcher_, executables_) {}

ManualEditorServices StudioEditorServices::services() {
    return {
        .filePicker = filePicker_,
        .projectStore = projectStore_,
        .mediaProbe = preview_.probe(),
        .mediaTools = mediaTools_,
        .timelineExport = timelineExport_,
        .notifications = notifications_,
        .ids = ids_,
        .timers = timers_,
        .previewAudio = previewAudio_,
        .preview = preview_.services(),
    };
}

}  // namespace orvella
