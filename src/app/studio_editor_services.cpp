#include "app/studio_editor_services.h"

namespace orvella {

StudioEditorServices::StudioEditorServices(FilePicker& filePicker, const Environment& environment,
                                           IdSource& ids, DesktopNotifications& notifications,
                                           TimerSource& timers)
    : filePicker_(filePicker),
      ids_(ids),
      notifications_(notifications),
      timers_(timers),
      executables_(environment),
      probe_(launcher_, executables_),
      capabilities_(launcher_, executables_),
      fonts_(environment),
      timelineProcessor_(launcher_, environment, capabilities_, fonts_),
      mediaTools_(launcher_, executables_),
      previewAudio_(launcher_, executables_),
      frameStreams_(executables_),
      stillFrames_(launcher_, executables_),
      renderedClips_(launcher_, executables_, probe_) {}

ManualEditorServices StudioEditorServices::services() {
    return {
        .filePicker = filePicker_,
        .projectStore = projectStore_,
        .mediaProbe = probe_,
        .mediaTools = mediaTools_,
        .timelineExport = timelineExport_,
        .notifications = notifications_,
        .ids = ids_,
        .timers = timers_,
        .previewAudio = previewAudio_,
        .preview = {frameStreams_, stillFrames_, renderedClips_, timers_, decoder_},
    };
}

}  // namespace orvella
