#pragma once

// The Custom Timeline editor's part of the composition root: the real tools
// behind ManualEditorServices, built once for the session. Every editor is
// built with services(); the tools outlive the editors. The previews, and the
// media probe with them, are the studio's: the editor shares them with Auto
// Render, so a file probed in one workflow is known in the other.
//
// Programs started for the editor (ffmpeg renders, thumbnails and reversed
// sound, ffprobe, ffplay players, preview streams and still frames) are tied
// to the studio (QtProcessLauncher::Lifetime::tied): they die with it, so no
// sound keeps playing after a crash.

#include "app/studio_preview.h"
#include "application/editing/project_store.h"
#include "application/export/create_manual_timeline_export.h"
#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"
#include "infrastructure/ffmpeg/ffmpeg_editor_media_tools.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_processor.h"
#include "infrastructure/ffmpeg/ffmpeg_preview_audio_launcher.h"
#include "infrastructure/ffmpeg/system_font_file_resolver.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/manual_editor_screen/manual_editor_services.h"

namespace orvella {

class StudioEditorServices {
public:
    // Everything given must outlive this object.
    StudioEditorServices(FilePicker& filePicker, const Environment& environment, IdSource& ids,
                         DesktopNotifications& notifications, TimerSource& timers,
                         StudioPreview& preview);
    StudioEditorServices(const StudioEditorServices&) = delete;
    StudioEditorServices& operator=(const StudioEditorServices&) = delete;

    ManualEditorServices services();

private:
    FilePicker& filePicker_;
    IdSource& ids_;
    DesktopNotifications& notifications_;
    TimerSource& timers_;
    StudioPreview& preview_;
    QtProcessLauncher launcher_;
    FfmpegExecutables executables_;
    ProjectStore projectStore_;
    FfmpegCapabilityCheck capabilities_;
    SystemFontFileResolver fonts_;
    FfmpegManualTimelineProcessor timelineProcessor_;
    CreateManualTimelineExport timelineExport_{timelineProcessor_};
    FfmpegEditorMediaTools mediaTools_;
    FfmpegPreviewAudioLauncher previewAudio_;
};

}  // namespace orvella
