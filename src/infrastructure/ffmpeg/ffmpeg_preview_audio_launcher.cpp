#include "infrastructure/ffmpeg/ffmpeg_preview_audio_launcher.h"

#include <QProcess>

#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella {
namespace {

class FfplayProcess final : public PreviewAudioProcess {
public:
    FfplayProcess(ProcessLauncher& launcher, QProcess* process)
        : launcher_(launcher), process_(process) {
        process_->closeWriteChannel();
        connect(process_, &QProcess::finished, this, &FfplayProcess::end);
        connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                end();
            }
        });
    }

    // The launcher takes the process back: it ends it and deletes it once it
    // has gone, so the handle may go inside one of the process's own signals
    // and nothing waits here.
    ~FfplayProcess() override { launcher_.stop(process_); }

private:
    void end() {
        if (!ended_) {
            ended_ = true;
            emit ended();
        }
    }

    ProcessLauncher& launcher_;
    QProcess* process_;  // no parent: it may outlive the handle while it goes
    bool ended_ = false;
};

}  // namespace

FfmpegPreviewAudioLauncher::FfmpegPreviewAudioLauncher(ProcessLauncher& launcher,
                                                       FfmpegExecutables executables)
    : launcher_(launcher), executables_(executables) {}

std::unique_ptr<PreviewAudioProcess> FfmpegPreviewAudioLauncher::start(
    const PreviewAudioRequest& request) {
    QProcess* process = launcher_.start(executables_.ffplay(),
                                        FfmpegPreviewArguments::previewAudio(request), nullptr);
    if (process == nullptr) {
        return nullptr;
    }
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart) {
        launcher_.stop(process);
        return nullptr;
    }
    return std::make_unique<FfplayProcess>(launcher_, process);
}

}  // namespace orvella
