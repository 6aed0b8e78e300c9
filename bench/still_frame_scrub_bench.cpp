// Scrubbing the editor's paused preview: the time from a playhead change to
// the exact still frame being ready to show, on real ffmpeg, against a bare
// single-frame ffmpeg extraction of the same kind of frame from the same file.
//
// BM_BareExtraction: ffmpeg alone, the editor's own still-frame arguments,
//   run to completion (no debounce, no decode).
// BM_ScrubMiss: a frame never shown before: the 60 ms scrub debounce, the
//   extraction into the cache and the JPEG decode.
// BM_ScrubHit: a frame shown before: the debounce and the decode of the
//   cached file.
// Each reports wall time per frame (manual timing around the event loop).

#include <chrono>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/studio_preview.h"
#include "application/system/environment.h"
#include "domain/preview/clip_source_position.h"
#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/shared/live_frame_preview_state.h"

namespace orvella {
namespace {

constexpr double kFps = 30;
constexpr int kFrames = 300;

// A 10-second 1080p clip at 30 fps, made once.
const QString& media() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("scrub source.mp4");
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc2=size=1920x1080:rate=30:duration=10", "-c:v", "libx264",
                                "-preset", "veryfast", "-pix_fmt", "yuv420p", file});
        ffmpeg.waitForFinished(300000);
        return ffmpeg.exitCode() == 0 ? file : QString();
    }();
    return path;
}

TimelineClip scrubClip() {
    // A fresh id per run, so the first visit of every frame is a miss.
    static const std::string id = "scrub" + std::to_string(QDateTime::currentMSecsSinceEpoch());
    TimelineClip clip;
    clip.id = id;
    clip.path = media().toStdString();
    clip.trimEndSeconds = 10;
    clip.sourceFrameRate = kFps;
    clip.sourceDurationSeconds = 10;
    return clip;
}

// Frames shown so far, in order: the hit benchmark revisits them.
std::vector<int> shown;
int nextFrame = 7;

void scrub(benchmark::State& state, bool hit) {
    if (media().isEmpty()) {
        state.SkipWithError("no test media (is ffmpeg there?)");
        return;
    }
    const ProcessEnvironment environment;
    QtProcessLauncher launcher;
    StudioPreview preview(environment, launcher);
    LivePreviewInputs inputs{.clip = scrubClip(), .timelineSeconds = 0};
    LiveFramePreviewState still(preview.services(), inputs);
    still.appear();
    int step = 0;
    for (auto _ : state) {
        int frame = 0;
        if (hit) {
            if (shown.size() < 2) {
                state.SkipWithError("run after BM_ScrubMiss");
                return;
            }
            frame = shown[static_cast<std::size_t>(step) % shown.size()];
        } else {
            frame = nextFrame;
            nextFrame = (nextFrame + 53) % kFrames;  // all 300 before repeating
            shown.push_back(frame);
        }
        ++step;
        inputs.timelineSeconds = (frame + 0.5) / kFps;
        const QString key = preview.services().stillFrames.keyFor(
            inputs.clip, ClipSourcePosition(inputs.clip, inputs.timelineSeconds).stillFrameIndex());
        // The loop sleeps until the picture changes: polling with a time
        // limit would spin and take a core from ffmpeg.
        QEventLoop loop;
        const auto arrived =
            QObject::connect(&still, &LiveFramePreviewState::pictureChanged, &loop, [&] {
                if (still.stillFramePath().contains(key)) {
                    loop.quit();
                }
            });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        const auto start = std::chrono::steady_clock::now();
        still.setInputs(inputs);
        if (!still.stillFramePath().contains(key)) {
            loop.exec();
        }
        const auto end = std::chrono::steady_clock::now();
        QObject::disconnect(arrived);
        if (!still.stillFramePath().contains(key)) {
            state.SkipWithError("the frame did not arrive");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_BareExtraction(benchmark::State& state) {
    if (media().isEmpty()) {
        state.SkipWithError("no test media (is ffmpeg there?)");
        return;
    }
    QTemporaryDir out;
    int frame = 11;
    for (auto _ : state) {
        frame = (frame + 53) % kFrames;
        const QString file = out.filePath(QString::number(frame) + ".jpg");
        const auto start = std::chrono::steady_clock::now();
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", FfmpegPreviewArguments::editorStillFrame(
                                   media(), std::max(0.0, (frame - 0.5) / kFps), file));
        ffmpeg.waitForFinished(30000);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_ScrubMiss(benchmark::State& state) {
    scrub(state, false);
}

void BM_ScrubHit(benchmark::State& state) {
    scrub(state, true);
}

BENCHMARK(BM_BareExtraction)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrubMiss)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrubHit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace orvella
