#pragma once

// Reads a media file's duration, frame rate, size and audio presence with
// ffprobe, once per path for as long as the probe object lives.
//
// probe(path) trims the path and returns the cached future for it when there
// is one, finished or still running, so callers asking during one run share a
// single ffprobe process. Entries are never dropped or refreshed: a failed
// probe stays failed, and a file replaced on disk keeps its first result.
// The composition root creates one probe and hands it to everything that needs
// metadata, which makes the cache process-wide without a global.
//
// The future's Result fails with ffprobe's last error lines when it exits
// non-zero, with a sentence when it cannot start or outlives the time limit,
// and with the decoding problem when its output is not a JSON object.

#include <chrono>

#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>

#include "application/editing/media_probe.h"
#include "domain/common/result.h"
#include "domain/rendering/media_metadata.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class FfmpegMediaProbe final : public MediaProbe {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{10000};

    FfmpegMediaProbe(ProcessLauncher& launcher, FfmpegExecutables executables,
                     std::chrono::milliseconds timeLimit = kTimeLimit);

    QFuture<Result<MediaMetadata>> probe(const QString& path) override;

    // ffprobe's arguments for a trimmed path.
    static QStringList arguments(const QString& path);
    // The probe's answer for one finished ffprobe run.
    static Result<MediaMetadata> resultOf(const ProcessOutcome& outcome, const QString& program,
                                          std::chrono::milliseconds timeLimit);

private:
    FfmpegExecutables executables_;
    std::chrono::milliseconds timeLimit_;
    QHash<QString, QFuture<Result<MediaMetadata>>> cache_;
    ProcessRunner runner_;  // last: destroyed first, so no run outlives the cache
};

}  // namespace orvella
