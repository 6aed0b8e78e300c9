/*
 * Answers metadata questions by running ffprobe and decoding its JSON report. probe() looks the
 * trimmed path up in the cache and, on a miss, starts a run whose outcome is chained into
 * resultOf(); the chained future is what gets cached and returned. resultOf() judges how the
 * process ended before it looks at any output.
 */
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"

#include "domain/common/failure_text.h"
#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"

namespace orvella {
namespace {

// Six significant digits without trailing zeros, so 10000 ms reads "10" and 2500 ms reads "2.5".
QString secondsText(std::chrono::milliseconds duration) {
    return QString::number(static_cast<double>(duration.count()) / 1000.0, 'g', 6);
}

}  // namespace

FfmpegMediaProbe::FfmpegMediaProbe(ProcessLauncher& launcher, FfmpegExecutables executables,
                                   std::chrono::milliseconds timeLimit)
    : executables_(executables), timeLimit_(timeLimit), runner_(launcher) {}

QStringList FfmpegMediaProbe::arguments(const QString& path) {
    const QString input = QString::fromStdString(ffmpegFileArgument(path.toStdString()));
    return {QStringLiteral("-v"),
            QStringLiteral("error"),
            QStringLiteral("-print_format"),
            QStringLiteral("json"),
            QStringLiteral("-show_format"),
            QStringLiteral("-show_streams"),
            input};
}

Result<MediaMetadata> FfmpegMediaProbe::resultOf(const ProcessOutcome& outcome,
                                                 const QString& program,
                                                 std::chrono::milliseconds timeLimit) {
    switch (outcome.ending) {
        case ProcessOutcome::Ending::failedToStart:
            return Result<MediaMetadata>::failure(
                (program + QStringLiteral(" could not be started: ") + outcome.errorText)
                    .toStdString());
        case ProcessOutcome::Ending::timedOut:
            return Result<MediaMetadata>::failure(
                (QStringLiteral("ffprobe did not finish within ") + secondsText(timeLimit) +
                 QStringLiteral(" seconds."))
                    .toStdString());
        case ProcessOutcome::Ending::crashed:
        case ProcessOutcome::Ending::exited:
            break;
    }
    // A crash and an ordinary exit both get this far. Standard output is decoded only after a
    // success, so a half-written report is not taken for metadata.
    if (!outcome.succeeded()) {
        return Result<MediaMetadata>::failure(
            failureText(outcome.standardError.toStdString(), 5, "ffprobe failed without details."));
    }
    return MediaMetadata::fromProbeOutput(outcome.standardOutput.toStdString());
}

QFuture<Result<MediaMetadata>> FfmpegMediaProbe::probe(const QString& path) {
    const QString key = path.trimmed();
    if (const auto cached = cache_.constFind(key); cached != cache_.cend()) {
        return *cached;
    }
    // The continuation may run after probe() has returned, so it holds its own copies of the
    // program and the limit and does not capture `this`.
    const QString program = executables_.ffprobe();
    // Stored before anything waits, so a second caller during this run shares it.
    auto future = runner_.run(program, arguments(key), timeLimit_)
                      .then([program, limit = timeLimit_](const ProcessOutcome& outcome) {
                          return resultOf(outcome, program, limit);
                      });
    cache_.insert(key, future);
    return future;
}

}  // namespace orvella
