/*
 * Answers the rendered clip player through three routes. Metadata goes straight to the shared
 * probe, a still frame is one ffmpeg run whose standard output becomes the picture's bytes, and
 * sound is an ffplay process started on the launcher itself. The first two answer later through
 * futures; the sound answers at once with a handle, and destroying that handle stops ffplay.
 */
#include "infrastructure/ffmpeg/ffmpeg_rendered_clip_media.h"

#include <QProcess>

#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella {
namespace {

// ffplay for as long as the handle lives; letting go never waits for it.
class SoundProcess final : public RunningProgram {
public:
    SoundProcess(ProcessLauncher& launcher, QProcess* process)
        : launcher_(launcher), process_(process) {}

    // Ending the process is left to the launcher, so the launcher must still be alive when the
    // handle goes.
    ~SoundProcess() override { launcher_.stop(process_); }

private:
    ProcessLauncher& launcher_;
    QProcess* process_;
};

}  // namespace

FfmpegRenderedClipMedia::FfmpegRenderedClipMedia(ProcessLauncher& launcher,
                                                 FfmpegExecutables executables,
                                                 FfmpegMediaProbe& probe,
                                                 std::chrono::milliseconds timeLimit)
    : launcher_(launcher),
      executables_(executables),
      probe_(probe),
      timeLimit_(timeLimit),
      runner_(launcher) {}

QFuture<Result<MediaMetadata>> FfmpegRenderedClipMedia::probe(const QString& path) {
    return probe_.probe(path);
}

// The exit code is not looked at, so callers can receive an empty array. A run that timed out
// gives one on purpose: what it had printed by then may be half a picture.
QFuture<QByteArray> FfmpegRenderedClipMedia::stillFrame(const QString& path, double seconds) {
    return runner_
        .run(executables_.ffmpeg(), FfmpegPreviewArguments::renderedStillFrame(path, seconds),
             timeLimit_)
        .then([](const ProcessOutcome& outcome) {
            // Whatever came out is tried; a failed run has printed nothing.
            return outcome.ending == ProcessOutcome::Ending::timedOut ? QByteArray()
                                                                      : outcome.standardOutput;
        });
}

std::unique_ptr<RunningProgram> FfmpegRenderedClipMedia::playSound(const QString& path,
                                                                   double seconds) {
    QProcess* process = launcher_.start(executables_.ffplay(),
                                        FfmpegPreviewArguments::sound(path, seconds), nullptr);
    // No handle is made for a process that did not start, so SoundProcess can count on a non-null
    // pointer.
    if (process == nullptr) {
        return nullptr;
    }
    // Nothing is sent to ffplay, so its input is closed and a read there meets the end instead of
    // waiting.
    process->closeWriteChannel();
    return std::make_unique<SoundProcess>(launcher_, process);
}

}  // namespace orvella
