#include "infrastructure/ffmpeg/ffmpeg_preview_audio_launcher.h"

#include <QProcess>

#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella {
namespace {

class FfplayProcess final : public PreviewAudioProcess {
public:
    explicit FfplayProcess(QProcess* process) : process_(process) {
        process_->closeWriteChannel();
        connect(process_, &QProcess::finished, this, &FfplayProcess::end);
        connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                end();
            }
        });
    }

    // The handle may go inside one of the process's own signals, so the
    // process is always deleted later: at once when it has ended, else once
    // it has gone after the kill. Nothing waits here.
    ~FfplayProcess() override {
        process_->disconnect(this);
        if (process_->state() == QProcess::NotRunning) {
            process_->deleteLater();
            return;
        }
        QObject::connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
        process_->kill();
    }

private:
    void end() {
        if (!ended_) {
            ended_ = true;
            emit ended();
        }
    }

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
        delete process;
        return nullptr;
    }
    return std::make_unique<FfplayProcess>(process);
}

}  // namespace orvella
