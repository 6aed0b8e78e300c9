// The editor's timeline panel on a large timeline: 1,000 video clips on six
// tracks, shown 1920 pixels wide at the widest zoom-out, so some 700 clips
// are in view at once (every third with a transition, some disabled, some
// locked, one selected).
// Goals: painting the panel at most 8 ms; one drag movement (the move
// operation, the panel's refresh and the repaint) at most 16 ms.
//
// With ORVELLA_TIMELINE_PNG=<folder> set, the panel's picture is written
// there too, at the benchmark's zoom and at the initial one, to compare the
// drawing before and after a change.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "editor_bench_support.h"
#include "presentation/manual_editor_screen/editor_timeline_panel.h"
#include "presentation/manual_editor_screen/timeline_view.h"

namespace orvella {
namespace {

TimelineClipList sixTracks(int clipCount) {
    TimelineClipList clips;
    clips.reserve(static_cast<std::size_t>(clipCount));
    for (int i = 0; i < clipCount; ++i) {
        TimelineClip clip = TimelineClip::fromPath(
            std::to_string(1734220800000000LL + i), "/footage/clip_" + std::to_string(i) + ".mp4",
            i % 6, TimelineClipType::video, 4, (i / 6) * 4.0);
        clip.name = "Day 3 clip " + std::to_string(i);
        if (i % 3 == 0) {
            clip = clip.copyWith({.transition = TimelineTransition::dissolve});
        }
        clip.enabled = i % 10 != 7;
        clip.locked = i % 12 == 5;
        clips.push_back(std::move(clip));
    }
    return clips;
}

struct Panel {
    explicit Panel(int clipCount) : editor(sixTracks(clipCount)), panel(editor.state) {
        QObject::connect(&editor.state, &ManualEditorScreenState::changed, &panel,
                         &EditorTimelinePanel::refresh);
        panel.resize(1920, 300);
        panel.show();
        editor.state.selectClip(editor.state.clips()[301].id);
        picture =
            QImage(panel.size() * panel.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        const QString pictures = qEnvironmentVariable("ORVELLA_TIMELINE_PNG");
        if (!pictures.isEmpty()) {
            // Taller, so that the blocks have room for their names.
            panel.resize(1920, 600);
            QApplication::processEvents();
            panel.grab().save(QDir(pictures).filePath(QStringLiteral("timeline_initial_zoom.png")));
            panel.resize(1920, 300);
        }
        panel.view()->setZoom(TimelineTracks::kMinZoom);
        QApplication::processEvents();
        if (!pictures.isEmpty()) {
            paint();
            picture.save(QDir(pictures).filePath(QStringLiteral("timeline_min_zoom.png")));
        }
    }
    // Paints the whole panel as the screen would.
    void paint() {
        QPainter painter(&picture);
        panel.render(&painter);
    }

    EditorBench editor;
    EditorTimelinePanel panel;
    QImage picture;
};

void report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_ms"] = micros[micros.size() / 2] / 1000;
        state.counters["p99_ms"] = micros[micros.size() * 99 / 100] / 1000;
    }
}

// Runs `work` once, timed, as the iteration's time.
template <typename Work>
void timeOnce(benchmark::State& state, std::vector<double>& micros, Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
}

void BM_PaintTimeline(benchmark::State& state) {
    Panel panel(static_cast<int>(state.range(0)));
    std::vector<double> micros;
    for (auto _ : state) {
        timeOnce(state, micros, [&panel] { panel.paint(); });
    }
    report(state, micros);
}
BENCHMARK(BM_PaintTimeline)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first paint after the view dropped its drawn blocks (a font change
// does), at a zoom where the 180 or so blocks in view are wide enough for
// their names, so that every one of them is drawn anew.
void BM_PaintTimelineCold(benchmark::State& state) {
    Panel panel(static_cast<int>(state.range(0)));
    TimelineView* view = panel.panel.view();
    view->setZoom(16);
    QApplication::processEvents();
    QFont font = view->font();
    std::vector<double> micros;
    for (auto _ : state) {
        font.setKerning(!font.kerning());
        view->setFont(font);
        timeOnce(state, micros, [&panel] { panel.paint(); });
    }
    report(state, micros);
}
BENCHMARK(BM_PaintTimelineCold)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A clip in view is grabbed by its body and dragged back and forth by 8
// pixels (2 s at this zoom) per movement, through the view's own events.
void BM_DragMovement(benchmark::State& state) {
    Panel panel(static_cast<int>(state.range(0)));
    TimelineView* view = panel.panel.view();
    const TimelineClip& target = panel.editor.state.clips()[300];
    const QPointF grab = view->blockRect(target).center();
    auto send = [view](QEvent::Type type, QPointF pos, Qt::MouseButton button,
                       Qt::MouseButtons held) {
        QMouseEvent event(type, pos, view->mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    std::vector<double> micros;
    bool right = false;
    for (auto _ : state) {
        right = !right;
        timeOnce(state, micros, [&] {
            send(QEvent::MouseMove, grab + QPointF(right ? 8 : 0, 0), Qt::NoButton, Qt::LeftButton);
            panel.paint();
        });
    }
    send(QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
    report(state, micros);
    state.counters["history"] = static_cast<double>(panel.editor.state.history().undoDepth());
}
BENCHMARK(BM_DragMovement)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
