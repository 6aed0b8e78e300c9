#pragma once

// The editor's thumbnails and reversed sound, made by ffmpeg into private
// folders (PrivateTempFolder; the studio's cache folder, or by default the
// system's temporary folder):
// "orvella_thumbnails" holds "<clip id>.jpg", made afresh for every import;
// "orvella_preview_audio" holds "<clip id>_<start>_<length>_<speed>.wav"
// (numbers in the FFmpeg number form), made once and reused while it exists.
// Nothing here deletes from either folder; the studio's cache trims them.
//
// ffmpeg writes to a partial name that is renamed into place only when it
// exited with 0 and wrote something, so a killed, failed or timed-out run
// never leaves a file that a later play would trust.

#include <chrono>

#include "application/editing/editor_media_tools.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/private_temp_folder.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class FfmpegEditorMediaTools final : public EditorMediaTools {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{60000};

    // Empty folders mean the defaults in the temporary folder; `published`
    // hears of every file made (the studio's cache counts them).
    FfmpegEditorMediaTools(ProcessLauncher& launcher, FfmpegExecutables executables,
                           QString thumbnailFolder = {}, QString audioFolder = {},
                           std::chrono::milliseconds timeLimit = kTimeLimit,
                           const PrivateTempFolder::Published& published = {});

    QFuture<QString> thumbnail(const QString& clipId, const QString& mediaPath) override;
    QFuture<QString> reversedAudio(const ReversedAudioRequest& request) override;

    // The name of the WAV for `request` (before %XX escaping).
    static QString reversedAudioKey(const ReversedAudioRequest& request);

private:
    // Runs ffmpeg into a partial file and publishes it as `fileName` in
    // `folder`; the future holds the published path or nothing.
    QFuture<QString> make(const PrivateTempFolder& folder, const QString& fileName,
                          const QString& extension,
                          const std::function<QStringList(const QString&)>& arguments);

    FfmpegExecutables executables_;
    PrivateTempFolder thumbnails_;
    PrivateTempFolder audio_;
    std::chrono::milliseconds timeLimit_;
    ProcessRunner runner_;
};

}  // namespace orvella
