// How responsive the workspace stays while Auto Render works through a batch:
// 20 tiny clips (lavfi, 160x90, 25 fps, one second each) queued in the real
// workspace screen (shown offscreen), square canvas, rendered one after
// another by the real ffmpeg. A 1 ms precise timer ticks throughout; the
// longest gap between two ticks is the longest the event loop was held up
// (the screen could not react for that long). Reported as counters:
//   longest_stall_ms  the longest gap, less the timer's own 1 ms
//   p99_gap_ms        the 99th percentile gap
//   events            progress events the workspace drew
// The budget is 50 ms.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/studio_engine.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "testing/in_memory_edit_preset_library.h"
#include "testing/scripted_file_picker.h"

namespace orvella {
namespace {

constexpr int kClips = 20;

class QuietNotifications final : public DesktopNotifications {
public:
    QFuture<void> show(const QString&, const QString&) override { return readyFuture(); }
};

bool makeClip(const QString& path, int index) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v",
                  "error",
                  "-y",
                  "-f",
                  "lavfi",
                  "-i",
                  QStringLiteral("testsrc2=size=160x90:rate=25:duration=1"),
                  "-f",
                  "lavfi",
                  "-i",
                  QStringLiteral("sine=frequency=%1:duration=1").arg(300 + index * 20),
                  "-c:v",
                  "libx264",
                  "-preset",
                  "ultrafast",
                  "-pix_fmt",
                  "yuv420p",
                  "-c:a",
                  "aac",
                  path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

void BM_WorkspaceDuringABatchOf20(benchmark::State& run) {
    QTemporaryDir media;
    QStringList clips;
    for (int i = 0; i < kClips; ++i) {
        clips << media.filePath(QStringLiteral("clip %1.mp4").arg(i + 1, 2, 10, QLatin1Char('0')));
        if (!makeClip(clips.back(), i)) {
            run.SkipWithError("ffmpeg could not make the clips");
            return;
        }
    }
    ProcessEnvironment environment;
    SystemClock clock;
    IdSource ids(clock);
    StudioEngine engine(environment, clock, ids);
    ScriptedFilePicker picker;
    InMemoryEditPresetLibrary presets;
    QuietNotifications quiet;

    for (auto _ : run) {
        RenderHomeScreen screen(new RenderHomeScreenState({.projectName = "Batch"},
                                                          {.filePicker = picker,
                                                           .editPresets = presets,
                                                           .shortsExport = engine.shortsExport,
                                                           .notifications = quiet,
                                                           .ids = engine.ids}),
                                new QWidget, engine.preview);
        screen.resize(1280, 900);
        screen.show();
        AutoRenderWorkflow& state = screen.state().autoRender();
        state.addSources(clips);
        state.setResolution(OutputResolution::square);
        int events = 0;
        QObject::connect(&state, &AutoRenderWorkflow::changed, [&events] { ++events; });

        std::vector<double> gaps;
        QElapsedTimer clockTicks;
        QElapsedTimer sinceStart;
        double longestAt = 0;
        double longest = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double gap = clockTicks.nsecsElapsed() / 1e6;
            gaps.push_back(gap);
            if (gap > longest) {
                longest = gap;
                longestAt = sinceStart.nsecsElapsed() / 1e9;
            }
            clockTicks.restart();
        });
        clockTicks.start();
        sinceStart.start();
        tick.start();
        // The loop sleeps between events: polling would spin and take a core
        // from ffmpeg and from the screen it measures.
        QEventLoop loop;
        QObject::connect(&state, &AutoRenderWorkflow::changed, &loop, [&] {
            if (!state.isRendering()) {
                loop.quit();
            }
        });
        state.render();
        if (state.isRendering()) {
            loop.exec();
        }
        tick.stop();
        if (state.statusMessage() != QStringLiteral("Rendered %1 videos.").arg(kClips)) {
            run.SkipWithError(state.statusMessage().toStdString().c_str());
            return;
        }
        std::sort(gaps.begin(), gaps.end());
        run.counters["longest_stall_ms"] = gaps.empty() ? 0 : std::max(0.0, gaps.back() - 1);
        run.counters["p99_gap_ms"] = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
        run.counters["events"] = events;
        // When the longest stall came, against the batch's length: one at the
        // very end belongs to showing the result, not to the batch.
        run.counters["longest_stall_at_s"] = longestAt;
        run.counters["batch_s"] = sinceStart.nsecsElapsed() / 1e9;
    }
}
BENCHMARK(BM_WorkspaceDuringABatchOf20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace orvella
