#pragma once

// The editor's preview sound: one ffplay per request, without a window, its
// arguments from FfmpegPreviewArguments::previewAudio. Standard input is
// closed so ffplay never waits for a key.
//
// Stopping never waits: destroying the handle gives ffplay back to the
// launcher (ProcessLauncher::stop), which ends it in the background. The
// studio's launcher ties the players to the studio, so they die with it.

#include "application/preview/preview_audio_launcher.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"

namespace orvella {

class ProcessLauncher;

class FfmpegPreviewAudioLauncher final : public PreviewAudioLauncher {
public:
    // `launcher` must outlive the players it starts.
    FfmpegPreviewAudioLauncher(ProcessLauncher& launcher, FfmpegExecutables executables);

    std::unique_ptr<PreviewAudioProcess> start(const PreviewAudioRequest& request) override;

private:
    ProcessLauncher& launcher_;
    FfmpegExecutables executables_;
};

}  // namespace orvella
