#pragma once

// Asks the installed ffmpeg, once, what its filters support.
//
// capabilities() runs "ffmpeg -hide_banner -h filter=drawtext" the first time
// and hands every later caller the same future, pending or finished. When
// ffmpeg cannot be asked (missing, failing, too slow) the answer is
// FfmpegCapabilities::unknown(), and the next call asks again: a tool installed
// while the studio runs is then seen.

#include <chrono>
#include <memory>

#include <QFuture>

#include "infrastructure/ffmpeg/ffmpeg_capabilities.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class FfmpegCapabilityCheck {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{5000};

    FfmpegCapabilityCheck(ProcessLauncher& launcher, FfmpegExecutables executables,
                          std::chrono::milliseconds timeLimit = kTimeLimit);

    QFuture<FfmpegCapabilities> capabilities();

private:
    struct Answer {
        QFuture<FfmpegCapabilities> future;
        bool conclusive = false;  // ffmpeg answered; set when the run ends
    };

    FfmpegExecutables executables_;
    std::chrono::milliseconds timeLimit_;
    std::shared_ptr<Answer> answer_;
    ProcessRunner runner_;
};

}  // namespace orvella
