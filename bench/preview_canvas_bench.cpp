// What one frame of the editor's preview canvas costs to paint at a 540 × 960
// preview of a 1080 × 1920 canvas while playing: three video layers, each a
// new 960 × 540 stream picture every frame (scaled, graded by its look and
// blurred sideways), the blurred background and two styled texts. At 30 fps
// this must stay well inside 33 ms to leave the UI thread mostly idle; the
// goal is 8 ms.
//
// BM_CanvasPlayingFrame: every picture new each frame (playback).
// BM_CanvasRepaint: the same pictures again (a repaint while paused).

#include <vector>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "presentation/manual_editor_screen/preview_canvas_painter.h"

namespace orvella {
namespace {

QImage streamPicture(int seed) {
    QImage image(960, 540, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[x] = qRgb((x + seed * 7) & 0xFF, (y + seed * 13) & 0xFF, (x ^ y) & 0xFF);
        }
    }
    return image;
}

TimelineClipList sceneClips() {
    std::vector<TimelineClipPtr> clips;
    const char* looks[] = {"cinematic", "retro", "mono"};
    for (int i = 0; i < 3; ++i) {
        TimelineClip clip;
        clip.id = "v" + std::to_string(i);
        clip.trackIndex = i;
        clip.trimEndSeconds = 10;
        clip = clip.copyWith(
            {.transform = {.x = 0.3 * (i - 1), .y = 0.4 * (i - 1), .scale = 1.0 - 0.2 * i},
             .colorGrade = {.saturation = 1.2,
                            .contrast = 1.1,
                            .temperature = 0.2,
                            .lutId = std::string(looks[i]),
                            .lutIntensity = 0.8},
             .motion = {.panningBlurIntensity = 0.5}});
        clips.push_back(std::make_shared<const TimelineClip>(clip));
    }
    for (int i = 0; i < 2; ++i) {
        TimelineClip text;
        text.id = "t" + std::to_string(i);
        text.type = TimelineClipType::text;
        text.trimEndSeconds = 10;
        text.text = TextSpec{.content = i == 0 ? "Weekend highlights" : "Follow for part two",
                             .size = 96.0 - 24 * i,
                             .colorHex = "C9F63C",
                             .strokeWidth = 3,
                             .shadow = true,
                             .box = i == 1,
                             .y = -600.0 + 1200 * i};
        clips.push_back(std::make_shared<const TimelineClip>(text));
    }
    return TimelineClipList(clips);
}

void paintFrames(benchmark::State& state, bool newPictures) {
    const TimelineClipList clips = sceneClips();
    PreviewCanvasScene scene{CanvasDrawingList::at(clips, 5, true), 5, 1080, 1920, "v1", true};
    std::vector<QImage> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(streamPicture(i));
    }
    PreviewCanvasPainter painter;
    QImage target(540, 960, QImage::Format_ARGB32_Premultiplied);
    const QRectF box = PreviewCanvasPainter::canvasBox(QRectF(target.rect()), 1080, 1920);
    std::size_t frame = 0;
    for (auto _ : state) {
        const std::size_t set = newPictures ? frame % 2 : 0;
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing);
        painter.paint(p, box, scene, [&](const TimelineClip& clip) {
            const std::size_t index = static_cast<std::size_t>(clip.trackIndex) * 2 + set;
            return CanvasLayerPicture{pictures[index], QImage(), true};
        });
        p.end();
        benchmark::DoNotOptimize(target.constBits());
        ++frame;
    }
}

void BM_CanvasPlayingFrame(benchmark::State& state) {
    paintFrames(state, true);
}
BENCHMARK(BM_CanvasPlayingFrame)->Unit(benchmark::kMillisecond);

void BM_CanvasRepaint(benchmark::State& state) {
    paintFrames(state, false);
}
BENCHMARK(BM_CanvasRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
