// The timeline's blocks are drawn once per look and copied afterwards: a copy
// must show what drawing the block directly shows, and every field of the
// look must tell copies apart.

#include "presentation/manual_editor_screen/timeline_block_painter.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace orvella {
namespace {

TimelineBlockLook baseLook() {
    TimelineBlockLook look;
    look.width = 160;
    look.height = 40;
    look.name = QStringLiteral("Beach walk");
    return look;
}

QImage blank() {
    QImage image(220, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Paints `look` with `painter` as one paint of the view; `direct` first uses
// up the paint's new copies, so that the block is drawn without one.
QImage paintOnce(TimelineBlockPainter& blocks, const TimelineBlockLook& look, bool direct) {
    const QFont font = QApplication::font();
    blocks.beginPaint();
    if (direct) {
        QImage scratch = blank();
        QPainter other(&scratch);
        for (int i = 0; i < TimelineBlockPainter::kNewCopiesPerPaint; ++i) {
            TimelineBlockLook filler = baseLook();
            filler.width = 60 + i;
            blocks.paint(other, QPoint(0, 0), filler, font, 1);
        }
    }
    QImage image = blank();
    QPainter painter(&image);
    blocks.paint(painter, QPoint(20, 25), look, font, 1);
    return image;
}

// The largest difference of one colour channel between two pictures of one
// size. Blending a copy rounds differently from drawing on the page, by a
// level or two.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

struct LookCase {
    const char* name;
    std::function<void(TimelineBlockLook&)> change;
};

class TimelineBlockPainterTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(TimelineBlockPainterTest, ACopyShowsWhatDrawingShowsAndEachFieldCounts) {
    TimelineBlockLook look = baseLook();
    GetParam().change(look);
    TimelineBlockPainter blocks;
    const QImage base = paintOnce(blocks, baseLook(), false);
    const QImage copied = paintOnce(blocks, look, false);
    const QImage copiedAgain = paintOnce(blocks, look, false);
    TimelineBlockPainter fresh;
    const QImage drawn = paintOnce(fresh, look, true);
    EXPECT_GT(largestDifference(copied, base), 40);
    EXPECT_LE(largestDifference(copied, drawn), 2);
    EXPECT_EQ(copiedAgain, copied);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, TimelineBlockPainterTest,
    ::testing::Values(
        LookCase{"width", [](TimelineBlockLook& l) { l.width = 170; }},
        LookCase{"height", [](TimelineBlockLook& l) { l.height = 30; }},
        LookCase{"kind", [](TimelineBlockLook& l) { l.type = TimelineClipType::audio; }},
        LookCase{"transition",
                 [](TimelineBlockLook& l) {
                     l.transition = TimelineTransition::dissolve;
                     l.band = 30;
                 }},
        LookCase{"selected", [](TimelineBlockLook& l) { l.selected = true; }},
        LookCase{"disabled", [](TimelineBlockLook& l) { l.enabled = false; }},
        LookCase{"locked", [](TimelineBlockLook& l) { l.locked = true; }},
        LookCase{"name", [](TimelineBlockLook& l) { l.name = QStringLiteral("Beach run"); }},
        // A block lower than its handles and icons: they reach past its edges.
        LookCase{"low", [](TimelineBlockLook& l) { l.height = 6; }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TimelineBlockPainterTransitionTest, TheBandWidthTheIconAndTheDraggedChipEachCount) {
    TimelineBlockLook look = baseLook();
    look.transition = TimelineTransition::wipeLeft;
    look.band = 20;
    TimelineBlockPainter blocks;
    QImage before = paintOnce(blocks, look, false);
    for (const auto& change : std::vector<std::function<void(TimelineBlockLook&)>>{
             [](TimelineBlockLook& l) { l.band = 44; },
             [](TimelineBlockLook& l) { l.transition = TimelineTransition::zoomIn; },
             [](TimelineBlockLook& l) { l.chipFaded = true; }}) {
        change(look);
        const QImage after = paintOnce(blocks, look, false);
        EXPECT_GT(largestDifference(after, before), 40);
        before = after;
    }
}

}  // namespace
}  // namespace orvella
