// Saving and opening a large Custom Timeline project through ProjectStore.
// Goal: a 10,000-clip project opens and saves in at most 100 ms each.

#include <string>

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "application/editing/project_store.h"

namespace orvella {
namespace {

// Each field varies with the index alone, so every call with the same count builds the same clips
// and runs stay comparable.
ManualEditProject largeProject(int clipCount) {
    ManualEditProject project;
    project.outputPath = "C:\\Exports\\long form.mp4";
    for (int i = 0; i < clipCount; ++i) {
        // The text test must come first, since an index ending in 9 also passes the audio test. Of
        // clips 0 to 9, clip 4 is audio, clip 9 is text and the other eight are video.
        const auto type = i % 10 == 9  ? TimelineClipType::text
                          : i % 5 == 4 ? TimelineClipType::audio
                                       : TimelineClipType::video;
        // Clips on one track start 15 s apart (6 × 2.5) and last 8 s, so they overlap only across
        // tracks.
        TimelineClip clip = TimelineClip::fromPath(
            std::to_string(1734220800000000LL + i),
            "D:\\Footage\\Day 3\\clip_" + std::to_string(i) + ".mp4", i % 6, type, 8, i * 2.5);
        clip = clip.copyWith({.trimStartSeconds = 0.25 * (i % 7),
                              .volume = 0.8,
                              .transition = TimelineTransition::dissolve,
                              .sourceDurationSeconds = 60.0,
                              .colorGrade = {.saturation = 1.15},
                              .motion = {.speed = i % 3 == 0 ? 1.5 : 1.0}});
        if (type == TimelineClipType::text) {
            clip.text =
                TextSpec::newOverlay().copyWith({.content = "Caption " + std::to_string(i)});
        }
        project.clips.push_back(std::move(clip));
    }
    return project;
}

// The project is built before the loop, so only the save is timed; from the second iteration on,
// it writes to a path that already exists.
void BM_SaveProject(benchmark::State& state) {
    const ManualEditProject project = largeProject(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const ProjectStore store;
    const QString path = dir.filePath("bench.orvproj");
    for (auto _ : state) {
        const auto saved = store.save(project, path);
        if (!saved) {
            state.SkipWithError(saved.message().c_str());
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_SaveProject)->Arg(10000)->Unit(benchmark::kMillisecond);

// The file is written once, outside the timed loop, and every iteration reads that same file.
void BM_OpenProject(benchmark::State& state) {
    QTemporaryDir dir;
    const ProjectStore store;
    const QString path = dir.filePath("bench.orvproj");
    if (!store.save(largeProject(static_cast<int>(state.range(0))), path)) {
        state.SkipWithError("could not write the project");
        return;
    }
    for (auto _ : state) {
        const auto opened = store.open(path);
        if (!opened) {
            state.SkipWithError(opened.message().c_str());
        }
        // Keeps the compiler from discarding the opened project as an unused result.
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(BM_OpenProject)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
