/*
 * Checks the preview canvas by what it paints and how it answers input: clips and a playhead go
 * in, the view is rendered into an image or sent mouse and key events, and the tests read pixels,
 * callbacks or the number of previews kept. Fakes stand in for streams, still frames and rendered
 * media, so no real video is needed. show() hands over a full set of inputs and then delivers
 * results, so pixels can be read right after it. Positions are mostly given as shares of the
 * canvas box, which keeps them independent of its size in pixels.
 */
#include "presentation/manual_editor_screen/editor_preview_canvas.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "editor_test_pictures.h"
#include "presentation/manual_editor_screen/info_chip.h"
#include "presentation/preview/preview_fakes.h"

namespace orvella {
namespace {

// The trim start is left alone, so the trim end equals the length: video("red", 0, 5) covers 0 to
// 5 s. The id also goes into the path, and the tests expect the picture of "red" to be red and
// that of "blue" to be blue.
TimelineClip video(std::string id, double start, double length, int track = 0) {
    TimelineClip clip;
    clip.id = std::move(id);
    clip.name = clip.id;
    clip.path = "/media/" + clip.id + ".mp4";
    clip.trackIndex = track;
    clip.timelineStartSeconds = start;
    clip.trimEndSeconds = length;
    return clip;
}

// Starts from a video clip for the timing, then drops the path, since a text has no media file.
TimelineClip text(std::string id, double start, double length, TextSpec spec) {
    TimelineClip clip = video(std::move(id), start, length);
    clip.type = TimelineClipType::text;
    clip.path.clear();
    clip.text = std::move(spec);
    return clip;
}

class EditorPreviewCanvasTest : public ::testing::Test {
protected:
    EditorPreviewCanvasTest() {
        canvas.resize(400, 640);
        // Has to be shown before inputs are set: a hidden canvas keeps no previews, as the last
        // test checks.
        canvas.show();
        canvas.setOnSelect([this](const std::string& id) { selected.push_back(id); });
        // One drag may report several small moves, so the distances are added up and the tests
        // compare the total.
        canvas.setOnMoveOnCanvas([this](const std::string& id, double dx, double dy) {
            moved.push_back(id);
            movedX += dx;
            movedY += dy;
        });
    }

    // The clips and the playhead always overwrite those in inputs, so callers fill in only the
    // other fields. Each call replaces the earlier inputs as a whole; a selection left out is
    // gone.
    void show(std::vector<TimelineClip> clips, double playhead,
              EditorPreviewCanvasInputs inputs = {}) {
        std::vector<TimelineClipPtr> shared;
        for (TimelineClip& clip : clips) {
            shared.push_back(std::make_shared<const TimelineClip>(std::move(clip)));
        }
        inputs.clips = TimelineClipList(std::move(shared));
        inputs.playheadSeconds = playhead;
        canvas.setInputs(std::move(inputs));
        test::deliverResults();
    }

    PreviewCanvasView& view() { return *canvas.canvas(); }
    QRectF box() { return view().canvasBox(); }
    // The canvas as painted, and a colour in it at a point of the box
    // given in shares of its size.
    QColor at(double sx, double sy) {
        // Painted afresh on each call, so the colour belongs to the latest inputs.
        const QImage shot = test::render(&view());
        const QRectF b = box();
        return shot.pixelColor(QPoint(static_cast<int>(b.left() + b.width() * sx),
                                      static_cast<int>(b.top() + b.height() * sy)));
    }
    QPoint point(double sx, double sy) {
        const QRectF b = box();
        return QPointF(b.left() + b.width() * sx, b.top() + b.height() * sy).toPoint();
    }
    // Two moves, first to the middle and then to the end, so the drag arrives in parts as from a
    // real pointer.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&view(), Qt::LeftButton, {}, from);
        const QPoint middle = (from + to) / 2;
        for (const QPoint p : {middle, to}) {
            // A move event names no button of its own; the held left button goes in the list of
            // pressed ones. Without it the view would see a pointer passing over, not a drag.
            QMouseEvent move(QEvent::MouseMove, p, view().mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(&view(), &move);
        }
        QTest::mouseRelease(&view(), Qt::LeftButton, {}, to);
    }

    test::FakeFrameStreamLauncher streams;
    test::FakeStillFrameCache stillFrames;
    test::FakeRenderedClipMedia media;
    ManualTimerSource timers;
    test::TestCardDecoder decoder;
    // Built from the fakes above and passed to the canvas below, so the declaration order matters:
    // the canvas goes first on destruction, while its services still exist.
    PreviewServices services{streams, stillFrames, media, timers, decoder};
    EditorPreviewCanvas canvas{services};
    std::vector<std::string> selected;
    std::vector<std::string> moved;
    double movedX = 0;
    double movedY = 0;
};

TEST_F(EditorPreviewCanvasTest, AnEmptyCanvasIsLightAndATextAloneMakesItDark) {
    show({}, 0);
    EXPECT_EQ(at(0.05, 0.05), QColor(0xE3, 0xE6, 0xEA));
    test::savePicture(canvas, "canvas_empty");

    // The playhead at 1 s lies within the text's 0 to 5 s. The pixel is read near the corner, away
    // from the words.
    show({text("t", 0, 5, {.content = "Only words"})}, 1);
    EXPECT_EQ(at(0.05, 0.05), QColor(0x10, 0x14, 0x18));
    // The box keeps the output's shape (9:16 here) inside the panel.
    EXPECT_NEAR(box().width() / box().height(), 1080.0 / 1920, 0.01);
}

TEST_F(EditorPreviewCanvasTest, TheHeaderChipsShowTheCanvasSizeAndThePlayhead) {
    show({}, 65.3, {.canvasWidth = 1920, .canvasHeight = 1080});
    EXPECT_EQ(canvas.findChild<InfoChip*>("previewCanvasSize")->text(), "1920x1080");
    // 65.3 s is one minute and 5.3 s, with the seconds padded to two digits.
    EXPECT_EQ(canvas.findChild<InfoChip*>("previewPlayhead")->text(), "1:05.3");
}

TEST_F(EditorPreviewCanvasTest, AVideoClipShowsItsStillFrameOverItsBlurredCopy) {
    show({video("red", 0, 5)}, 1, {.blurredBackgroundEnabled = false});
    ASSERT_EQ(stillFrames.requests.size(), 1u);
    EXPECT_EQ(at(0.5, 0.6), QColor(Qt::red));            // the card, in its box
    EXPECT_EQ(at(0.5, 0.05), QColor(0x10, 0x14, 0x18));  // outside it: the dark fill
    // The lambda shows the clip again with the blur on and reads the same point, which was plain
    // dark fill a moment ago.
    const QColor blurred = [&] {
        show({video("red", 0, 5)}, 1, {.blurredBackgroundEnabled = true});
        return at(0.5, 0.05);
    }();
    // 72 % of full red is about 184, so 120 leaves slack for the softening by the blur, while the
    // low green rules out a grey or white fill.
    EXPECT_GT(blurred.red(), 120);  // the copy behind everything, at 72 %
    EXPECT_LT(blurred.green(), 60);
    test::savePicture(canvas, "canvas_one_clip");
    // One picture serves the layer and its blurred copy: one still frame.
    EXPECT_EQ(stillFrames.requests.size(), 1u);
}

TEST_F(EditorPreviewCanvasTest, MidwayThroughADissolveBothPicturesShow) {
    TimelineClip incoming = video("blue", 5, 5);
    incoming.transition = TimelineTransition::dissolve;
    incoming.transitionDurationSeconds = 0.5;
    // The dissolve starts with "blue" at 5 s and lasts 0.5 s, so 5.25 s is halfway and each colour
    // weighs 0.5 * 255, about 128. "red" has ended at 5 s but is still drawn until the dissolve is
    // over. The blur is off so that it cannot tint the mix.
    show({video("red", 0, 5), incoming}, 5.25, {.blurredBackgroundEnabled = false});
    const QColor mixed = at(0.5, 0.6);  // below the light band
    EXPECT_NEAR(mixed.red(), 128, 12);
    EXPECT_NEAR(mixed.blue(), 128, 12);
    test::savePicture(canvas, "canvas_dissolve_midway");

    // 5.6 s is past the end of the dissolve at 5.5 s, so only the incoming clip is left.
    show({video("red", 0, 5), incoming}, 5.6, {.blurredBackgroundEnabled = false});
    EXPECT_EQ(at(0.5, 0.6), QColor(Qt::blue));
}

TEST_F(EditorPreviewCanvasTest, TextsAreDrawnOverTheVideoAndTakeTheTapFirst) {
    const TextSpec styled{.content = "Big day out",
                          .size = 110,
                          .colorHex = "C9F63C",
                          .strokeColorHex = "101418",
                          .strokeWidth = 4,
                          .shadow = true,
                          .box = true,
                          .y = 500};
    show({video("teal", 0, 5), text("title", 0, 5, styled)}, 1,
         {.selectedClipId = std::string("title")});
    // 500 of 1920 below the middle is a share of 0.5 + 0.26 = 0.76 of the box height.
    const auto place = view().placeAt(point(0.5, 0.5 + 500.0 / 1920));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->clip->id, "title");
    test::savePicture(canvas, "canvas_text");

    QTest::mouseClick(&view(), Qt::LeftButton, {}, point(0.5, 0.5 + 500.0 / 1920));
    EXPECT_EQ(selected, (std::vector<std::string>{"title"}));
}

TEST_F(EditorPreviewCanvasTest, DraggingMovesOnlyTheSelectedUnlockedClipOfTheEditCanvas) {
    struct Case {
        const char* name;
        bool interactive;
        bool selectedClip;
        bool locked;
        bool moves;
    };
    for (const Case& c : {
             Case{"selected in the edit canvas", true, true, false, true},
             Case{"preview canvas", false, true, false, false},
             Case{"not selected", true, false, false, false},
             Case{"locked", true, true, true, false},
         }) {
        // All four cases share one fixture, so what the previous one recorded has to be cleared.
        selected.clear();
        moved.clear();
        movedX = movedY = 0;
        TimelineClip clip = video("red", 0, 5).copyWith({.locked = c.locked});
        EditorPreviewCanvasInputs inputs{.interactive = c.interactive};
        if (c.selectedClip) {
            inputs.selectedClipId = "red";
        }
        show({clip}, 1, inputs);
        const QPoint from = point(0.5, 0.5);
        // The step is cut to whole pixels, and the expected distance below is worked out from
        // these points rather than from an exact quarter.
        const QPoint to = from + QPoint(static_cast<int>(box().width() / 4), 0);
        drag(from, to);
        if (c.moves) {
            EXPECT_FALSE(moved.empty()) << c.name;
            // Distances are reported with the full box width as 2, so a drag over a quarter of it
            // adds up to about 0.5. The sum has to match the whole drag, with no part lost at its
            // start.
            EXPECT_NEAR(movedX, (to.x() - from.x()) / box().width() * 2, 1e-9) << c.name;
            EXPECT_EQ(movedY, 0) << c.name;
            EXPECT_TRUE(selected.empty()) << c.name;  // a drag is no tap
        } else {
            EXPECT_TRUE(moved.empty()) << c.name;
            // When the clip may not move, the same gesture ends as a tap and reports the clip
            // once, even if it is locked.
            EXPECT_EQ(selected, (std::vector<std::string>{"red"})) << c.name;
        }
    }
}

TEST_F(EditorPreviewCanvasTest, ArrowKeysMoveTheSelectedClipByPixels) {
    show({video("red", 0, 5)}, 1, {.selectedClipId = std::string("red")});
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view(), Qt::Key_Up);
    // Shift+Right moves 10 pixels and a plain arrow 1, on the same scale where the box is 2 wide
    // and 2 high. Up is negative.
    EXPECT_NEAR(movedX, 10 / box().width() * 2, 1e-9);
    EXPECT_NEAR(movedY, -1 / box().height() * 2, 1e-9);
}

TEST_F(EditorPreviewCanvasTest, WhilePlayingTheNextClipPreloadsAndIgnoresThePointer) {
    // "soon" lies on top of "red" but has not started.
    const std::vector<TimelineClip> clips{video("red", 0, 10), video("soon", 11.5, 3, 1)};
    // The playhead stands exactly at the end of "red" and 1.5 s before "soon", so one clip is
    // still shown while the other is being prepared.
    show(clips, 10, {.isPlaying = true});
    EXPECT_EQ(view().sources().previewCount(), 2u);
    ASSERT_NE(view().sources().preview("soon"), nullptr);
    EXPECT_TRUE(view().sources().preview("soon")->inputs().preload);
    // "soon" is on the higher track, yet the pointer still finds "red": a preloading clip must not
    // take taps.
    EXPECT_EQ(view().placeAt(point(0.5, 0.5))->clip->id, "red");

    // Preloading is tied to playback, so pausing at the same playhead drops the second preview.
    show(clips, 10, {.isPlaying = false});
    EXPECT_EQ(view().sources().previewCount(), 1u);
}

TEST_F(EditorPreviewCanvasTest, AHiddenCanvasRunsNoPreview) {
    show({video("red", 0, 5)}, 1);
    EXPECT_EQ(view().sources().previewCount(), 1u);
    canvas.hide();
    EXPECT_EQ(view().sources().previewCount(), 0u);
    // No new inputs are given here, so the canvas has to keep the old ones while hidden and build
    // its preview from them again.
    canvas.show();
    EXPECT_EQ(view().sources().previewCount(), 1u);
}

}  // namespace
}  // namespace orvella
