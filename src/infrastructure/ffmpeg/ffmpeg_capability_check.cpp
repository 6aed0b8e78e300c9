/*
 * Keeps the latest help run as one shared answer, with a flag that the continuation raises before
 * its future finishes. A finished future without the flag therefore marks a failed run, which the
 * next call replaces.
 */
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"

namespace orvella {

FfmpegCapabilityCheck::FfmpegCapabilityCheck(ProcessLauncher& launcher,
                                             FfmpegExecutables executables,
                                             std::chrono::milliseconds timeLimit)
    : executables_(executables), timeLimit_(timeLimit), runner_(launcher) {}

QFuture<FfmpegCapabilities> FfmpegCapabilityCheck::capabilities() {
    if (answer_ && (!answer_->future.isFinished() || answer_->conclusive)) {
        return answer_->future;
    }
    auto answer = std::make_shared<Answer>();
    const QStringList arguments = {QStringLiteral("-hide_banner"), QStringLiteral("-h"),
                                   QStringLiteral("filter=drawtext")};
    // The continuation holds the answer weakly, because the answer owns the future and a strong
    // pointer back could keep both alive.
    answer->future =
        runner_.run(executables_.ffmpeg(), arguments, timeLimit_)
            .then([weak = std::weak_ptr<Answer>(answer)](const ProcessOutcome& o) {
                if (!o.succeeded()) {
                    return FfmpegCapabilities::unknown();
                }
                if (const auto held = weak.lock()) {
                    // Set even when the help lacks text_align: a successful run is final.
                    held->conclusive = true;
                }
                return FfmpegCapabilities::fromDrawTextHelp(o.standardOutput.toStdString());
            });
    answer_ = answer;
    return answer_->future;
}

}  // namespace orvella
