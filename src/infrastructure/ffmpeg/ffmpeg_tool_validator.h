#pragma once

// Checks, before a render, that ffmpeg and ffprobe start.
//
// validate() runs "<tool> -version" for ffmpeg and then ffprobe (ffplay is
// never checked), each with a time limit, and never fails: the future holds
// the message for the first tool that cannot be used, or nothing when both
// start. ffprobe is not run when ffmpeg already failed.

#include <chrono>
#include <optional>

#include <QFuture>
#include <QString>

#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class FfmpegToolValidator {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{5000};

    FfmpegToolValidator(ProcessLauncher& launcher, FfmpegExecutables executables,
                        std::chrono::milliseconds timeLimit = kTimeLimit);

    QFuture<std::optional<QString>> validate();

    // The message for one tool's version check, or nothing when it passed.
    static std::optional<QString> messageFor(const QString& toolPath,
                                             const ProcessOutcome& outcome);

private:
    FfmpegExecutables executables_;
    std::chrono::milliseconds timeLimit_;
    ProcessRunner runner_;
};

}  // namespace orvella
