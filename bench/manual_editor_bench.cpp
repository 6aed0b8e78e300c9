// The Custom Timeline editor's state on large timelines.
// Goals: one edit through updateClip (history entry, normalising, replacing)
// on 10,000 clips at most 1 ms median; snapping and overlap resolution for
// one move on 10,000 clips at most 1 ms; 80 history entries on 1,000 clips at
// most 10 MB beyond the clips themselves.

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "domain/editing/timeline_placement.h"
#include "editor_bench_support.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"

namespace orvella {
namespace {

// Clips on six tracks of each kind, end to end per track, every clip graded
// and named like an imported file.
TimelineClipList timeline(int clipCount) {
    TimelineClipList clips;
    clips.reserve(static_cast<std::size_t>(clipCount));
    for (int i = 0; i < clipCount; ++i) {
        const auto type = i % 5 == 4 ? TimelineClipType::audio : TimelineClipType::video;
        const int track = i % 6;
        TimelineClip clip =
            TimelineClip::fromPath(std::to_string(1734220800000000LL + i),
                                   "D:\\Footage\\Day 3\\clip_" + std::to_string(i) + ".mp4", track,
                                   type, 4, (i / 6) * 4.0);
        clip = clip.copyWith({.sourceDurationSeconds = 60.0,
                              .colorGrade = {.saturation = 1.15},
                              .motion = {.speed = 1.0}});
        clips.push_back(std::move(clip));
    }
    return clips;
}

void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_UpdateClip(benchmark::State& state) {
    EditorBench editor(timeline(static_cast<int>(state.range(0))));
    const std::string id = editor.state.clips()[editor.state.clips().size() / 2].id;
    std::vector<double> micros;
    bool louder = false;
    for (auto _ : state) {
        louder = !louder;
        const auto start = std::chrono::steady_clock::now();
        const bool applied = editor.state.updateClip(id, [louder](const TimelineClip& clip) {
            return clip.copyWith({.volume = louder ? 1.5 : 0.5});
        });
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (!applied) {
            state.SkipWithError("the edit was refused");
            return;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    reportPercentiles(state, micros);
    state.counters["history"] = static_cast<double>(editor.state.history().undoDepth());
}
BENCHMARK(BM_UpdateClip)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A move onto the busiest stretch: the clip lands on another clip and is
// stepped along its track.
void BM_SnapAndResolveOverlap(benchmark::State& state) {
    const TimelineClipList clips = timeline(static_cast<int>(state.range(0)));
    const TimelineClip& moving = clips[clips.size() / 2];
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double placed = snappedTimelineStart(clips, moving, moving.timelineStartSeconds + 5.1,
                                                   moving.timelineStartSeconds);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(placed);
        micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    reportPercentiles(state, micros);
}
BENCHMARK(BM_SnapAndResolveOverlap)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::size_t heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Live heap after 80 recorded changes less before them. The changes ("Blur
// BG" on and off) make no clip records, so what grows is the entries alone;
// the second figure edits a clip each time, so the replaced records the
// entries keep alive count too.
void BM_HistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        EditorBench editor(timeline(static_cast<int>(state.range(0))));
        const std::size_t before = heapInUse();
        for (int i = 0; i < 80; ++i) {
            editor.state.setBlurredBackgroundEnabled(i % 2 == 1);
        }
        const std::size_t entries = heapInUse() - before;

        EditorBench edited(timeline(static_cast<int>(state.range(0))));
        const std::size_t start = heapInUse();
        for (int i = 0; i < 80; ++i) {
            const std::string id = edited.state.clips()[static_cast<std::size_t>(i) * 12].id;
            edited.state.updateClip(
                id, [](const TimelineClip& c) { return c.copyWith({.volume = 0.7}); });
        }
        const std::size_t withClips = heapInUse() - start;

        state.counters["entries_MB"] = static_cast<double>(entries) / 1e6;
        state.counters["entries_and_kept_clips_MB"] = static_cast<double>(withClips) / 1e6;
        state.counters["history"] = static_cast<double>(editor.state.history().undoDepth());
    }
}
BENCHMARK(BM_HistoryMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
