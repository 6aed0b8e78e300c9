#pragma once

// The editor's still frames as JPEG files in one folder: the studio's cache
// folder's "frames", or by default "orvella_preview_frames" in the system's
// temporary folder.
//
// A key names one frame of one clip under its speed, direction and trim:
// id "_hq3_" ("rev"|"fwd") "_" frame "_" n(speed) "_" n(trimStart) "_"
// n(trimEnd), in the FFmpeg number form. Its file is the key + ".jpg", with
// bytes other than letters, digits, ".", "_" and "-" written as %XX so an id
// from a project file cannot reach outside the folder. A file that exists is
// reused as it is. The folder and the writing follow PrivateTempFolder: a
// killed or failed run never leaves a broken picture behind, and without a
// safe folder there are no still frames. Requests for a key already being
// extracted share that run.

#include <chrono>
#include <cstdint>

#include <QHash>
#include <QString>

#include "application/preview/still_frame_cache.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/private_temp_folder.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class FfmpegStillFrameCache final : public StillFrameCache {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{30000};

    // `folder` defaults to the temporary folder's "orvella_preview_frames";
    // `published` hears of every picture made (the studio's cache counts them).
    FfmpegStillFrameCache(ProcessLauncher& launcher, FfmpegExecutables executables,
                          QString folder = {}, std::chrono::milliseconds timeLimit = kTimeLimit,
                          const PrivateTempFolder::Published& published = {});

    QString keyFor(const TimelineClip& clip, std::int64_t frameIndex) const override;
    QFuture<QString> frameFile(const QString& key, const QString& mediaPath,
                               double seekSeconds) override;
    bool holds(const QString& key) override;

    // Where the picture for `key` lives in `folder`.
    static QString filePath(const QString& folder, const QString& key);
    static QString defaultFolder();

private:
    FfmpegExecutables executables_;
    PrivateTempFolder folder_;
    std::chrono::milliseconds timeLimit_;
    QHash<QString, QFuture<QString>> pending_;
    ProcessRunner runner_;  // last: destroyed first, so no run outlives the table
};

}  // namespace orvella
