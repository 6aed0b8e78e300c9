/*
 * Runs the two version checks one after the other and turns each outcome into a message or
 * nothing. The caller gets its future at once, and a shared promise is fulfilled by whichever
 * continuation settles the answer: the first when ffmpeg fails, otherwise the second. Because the
 * runs are not parallel, the longest wait is two time limits, 10 s with the default.
 */
#include "infrastructure/ffmpeg/ffmpeg_tool_validator.h"

#include <memory>

#include <QPromise>

namespace orvella {

FfmpegToolValidator::FfmpegToolValidator(ProcessLauncher& launcher, FfmpegExecutables executables,
                                         std::chrono::milliseconds timeLimit)
    : executables_(executables), timeLimit_(timeLimit), runner_(launcher) {}

// A tool that ran but crashed or returned a non-zero code leaves the switch and is reported as
// installed. One that did not start, or did not answer in time, is reported as not found.
std::optional<QString> FfmpegToolValidator::messageFor(const QString& toolPath,
                                                       const ProcessOutcome& outcome) {
    switch (outcome.ending) {
        case ProcessOutcome::Ending::exited:
            if (outcome.exitCode == 0) {
                return std::nullopt;
            }
            break;
        case ProcessOutcome::Ending::crashed:
            break;
        case ProcessOutcome::Ending::failedToStart:
        case ProcessOutcome::Ending::timedOut:
            return toolPath + QStringLiteral(
                                  " was not found. Install FFmpeg and make sure ffmpeg and "
                                  "ffprobe are available on PATH.");
    }
    return toolPath + QStringLiteral(
                          " is installed but failed to start. Make sure FFmpeg is installed and "
                          "available on PATH.");
}

QFuture<std::optional<QString>> FfmpegToolValidator::validate() {
    // QPromise cannot be copied, yet both continuations need it, so they share one. If the runs
    // are cancelled, the last copy goes with them, and an unfinished QPromise cancels its future
    // when destroyed.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto finish = [promise](std::optional<QString> message) {
        promise->addResult(std::move(message));
        promise->finish();
    };

    const QString ffmpeg = executables_.ffmpeg();
    const QStringList arguments = {QStringLiteral("-version")};
    // Both continuations run only while the runner (and so this validator)
    // lives: destroying it cancels the runs, and `then` skips cancelled ones.
    runner_.run(ffmpeg, arguments, timeLimit_)
        .then([this, ffmpeg, arguments, finish](const ProcessOutcome& outcome) {
            if (auto message = messageFor(ffmpeg, outcome)) {
                finish(std::move(message));
                return;
            }
            // Reached when ffmpeg passed, so ffprobe's result alone now decides the answer.
            const QString ffprobe = executables_.ffprobe();
            runner_.run(ffprobe, arguments, timeLimit_)
                .then([ffprobe, finish](const ProcessOutcome& probeOutcome) {
                    finish(messageFor(ffprobe, probeOutcome));
                });
        });
    return promise->future();
}

}  // namespace orvella
