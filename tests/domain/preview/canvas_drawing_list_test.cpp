/*
 * Checks what the preview canvas shows at a given playhead: which clips are drawn and in what
 * order, where each video box lies, how opaque it is and how texts are styled. CanvasDrawingList
 * picks and orders the clips, then VideoLayerGeometry and TextLayerStyle work out one clip's
 * appearance from the playhead and the preview size. Transitions link the two steps, since a
 * running one can keep the outgoing clip in the list while it moves or fades the incoming one. The
 * last tests cover reading hex colours, leniently for drawing and strictly for the input field.
 */
#include "domain/preview/canvas_drawing_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/editing/hex_color.h"
#include "domain/preview/text_layer_style.h"
#include "domain/preview/video_layer_geometry.h"

namespace orvella {
namespace {

// The length is stored as the trim end. With the trim start and speed at their defaults, the clip
// runs from start to start + length. The type is also left at its default, which the drawing list
// treats as video.
TimelineClip videoClip(std::string id, double start, double length, int track = 0) {
    TimelineClip clip;
    clip.id = std::move(id);
    clip.trackIndex = track;
    clip.timelineStartSeconds = start;
    clip.trimEndSeconds = length;
    return clip;
}

TimelineClip textClip(std::string id, double start, double length, std::string content) {
    TimelineClip clip = videoClip(std::move(id), start, length);
    clip.type = TimelineClipType::text;
    clip.text = TextSpec{.content = std::move(content)};
    return clip;
}

// Keeps the order of the clips, so comparing the ids checks both which clips are there and how
// they are stacked.
std::vector<std::string> idsOf(const std::vector<TimelineClipPtr>& clips) {
    std::vector<std::string> ids;
    for (const TimelineClipPtr& clip : clips) {
        ids.push_back(clip->id);
    }
    return ids;
}

using Ids = std::vector<std::string>;

// A: 0–5 s; B starts where A ends with a 0.5 s transition.
TimelineClipList handOver(TimelineTransition transition, bool aEnabled = true) {
    TimelineClip a = videoClip("A", 0, 5);
    a.enabled = aEnabled;
    TimelineClip b = videoClip("B", 5, 5);
    b.transition = transition;
    b.transitionDurationSeconds = 0.5;
    // B must stay at index 1, because the test reads the incoming clip as clips[1].
    return TimelineClipList({a, b});
}

TEST(CanvasDrawingListTest, TransitionsKeepTheOutgoingClipOnlyWhileTheyRun) {
    using T = TimelineTransition;
    struct Case {
        const char* name;
        T transition;
        bool aEnabled;
        double playhead;
        Ids drawn;        // bottom to top
        double bOpacity;  // the incoming clip's
    };
    for (const Case& c : {
             // "A quarter" means a quarter of a second: (5.25 - 5) / 0.5 is half of the
             // transition, and the eased progress there is 0.5 as well. Dissolve and whip pan keep
             // A underneath, while fade through black and zoom in show B alone. A transition still
             // counts as running at exactly 5.5.
             Case{"dissolve a quarter in", T::dissolve, true, 5.25, {"A", "B"}, 0.5},
             Case{"dissolve at its last instant", T::dissolve, true, 5.5, {"A", "B"}, 1},
             Case{"dissolve over", T::dissolve, true, 5.6, {"B"}, 1},
             Case{"whip pan", T::whipPan, true, 5.25, {"A", "B"}, 1},
             Case{"fade through black", T::fadeThroughBlack, true, 5.25, {"B"}, 0.5},
             Case{"zoom in", T::zoomIn, true, 5.25, {"B"}, 1},
             Case{"cut", T::cut, true, 5.25, {"B"}, 1},
             Case{"disabled outgoing clip", T::dissolve, false, 5.25, {"B"}, 0.5},
             Case{"disabled clip in its own time", T::dissolve, false, 2, {}, 0},
         }) {
        const TimelineClipList clips = handOver(c.transition, c.aEnabled);
        const CanvasDrawingList list = CanvasDrawingList::at(clips, c.playhead, false);
        EXPECT_EQ(idsOf(list.visibleVideo), c.drawn) << c.name;
        // While paused the layers are just the visible clips. They differ only during playback,
        // which a later test covers.
        EXPECT_EQ(idsOf(list.videoLayers), c.drawn) << c.name;
        // With nothing drawn there is no background clip to read, so the opacity given in the last
        // row is not compared.
        if (!c.drawn.empty()) {
            // The background is taken from the topmost clip, so during a dissolve it is already
            // the incoming one.
            EXPECT_EQ(list.background()->id, c.drawn.back()) << c.name;
            const VideoLayerGeometry b = VideoLayerGeometry::of(clips[1], c.playhead, 540, 960);
            EXPECT_NEAR(b.opacity, c.bOpacity, 1e-9) << c.name;
        }
    }
}

TEST(CanvasDrawingListTest, AnOutgoingClipIsKeptOnlyForANeighbourStartingAtItsEnd) {
    TimelineClip a = videoClip("A", 0, 5);
    TimelineClip far = videoClip("B", 5.1, 5);  // 0.1 s after A's end: not adjacent
    far.transition = TimelineTransition::dissolve;
    far.transitionDurationSeconds = 1;
    // Only the gap differs from `far`: 0.05 s still counts as adjacent, 0.1 s does not. At 5.3
    // both transitions are running and A has been over for 0.3 s, so the neighbour alone decides
    // whether A is visible.
    TimelineClip near = far.copyWith({.timelineStartSeconds = 5.05});
    EXPECT_FALSE(CanvasDrawingList::isVideoClipVisibleAt(a, TimelineClipList({a, far}), 5.3));
    EXPECT_TRUE(CanvasDrawingList::isVideoClipVisibleAt(a, TimelineClipList({a, near}), 5.3));
}

TEST(CanvasDrawingListTest, LayersGoByTrackThenStartWithTheRunningTransitionOnTop) {
    TimelineClip low = videoClip("low", 0, 10, 0);
    TimelineClip high = videoClip("high", 1, 10, 2);
    TimelineClip late = videoClip("late", 2, 10, 0);
    // Starts on the lowest track, yet comes to the front while its dissolve runs.
    TimelineClip incoming = videoClip("incoming", 3, 10, 0);
    incoming.transition = TimelineTransition::dissolve;
    incoming.transitionDurationSeconds = 1;
    // The list order is mixed on purpose, so that the expected order can only come from sorting by
    // track and start.
    const TimelineClipList clips({high, incoming, late, low});
    // The dissolve runs from 3 to 4, so at 3.5 "incoming" is lifted even above "high" on track 2.
    EXPECT_EQ(idsOf(CanvasDrawingList::at(clips, 3.5, false).videoLayers),
              (Ids{"low", "late", "high", "incoming"}));
    // With the dissolve over, "incoming" returns to track 0, where its start at 3 puts it after
    // "late" and below "high".
    EXPECT_EQ(idsOf(CanvasDrawingList::at(clips, 4.5, false).videoLayers),
              (Ids{"low", "late", "incoming", "high"}));
}

TEST(CanvasDrawingListTest, ClipsAboutToStartGetALayerOnlyWhilePlaying) {
    // Seen from a playhead at 10, "soon" is 1.5 s away and gets a layer, while "later" at 2.5 s is
    // too far ahead. "off" is nearer than both but disabled. "now" ends exactly at 10 and still
    // counts as visible.
    const TimelineClipList clips({videoClip("now", 0, 10), videoClip("soon", 11.5, 3),
                                  videoClip("later", 12.5, 3),
                                  videoClip("off", 11, 3).copyWith({.enabled = false})});
    const CanvasDrawingList playing = CanvasDrawingList::at(clips, 10, true);
    EXPECT_EQ(idsOf(playing.visibleVideo), (Ids{"now"}));
    // The upcoming clip is in videoLayers but not in visibleVideo, so code that asks what is on
    // screen should read visibleVideo.
    EXPECT_EQ(idsOf(playing.videoLayers), (Ids{"now", "soon"}));
    // Not started: transparent and out of the pointer's way.
    EXPECT_EQ(VideoLayerGeometry::of(clips[1], 10, 540, 960).opacity, 0);
    EXPECT_EQ(idsOf(CanvasDrawingList::at(clips, 10, false).videoLayers), (Ids{"now"}));
}

TEST(CanvasDrawingListTest, TextsWithContentAtThePlayheadAreDrawn) {
    // At 1 s a text needs to be enabled, already started and not empty to be drawn. The video clip
    // at the end has its text cleared and must not turn up among the text layers.
    const TimelineClipList clips({
        textClip("shown", 0, 5, "Hello"),
        textClip("blank", 0, 5, "   "),  // white space is content
        textClip("empty", 0, 5, ""),
        textClip("later", 6, 5, "Later"),
        textClip("off", 0, 5, "Off").copyWith({.enabled = false}),
        videoClip("v", 0, 5).copyWith({.text = kClear}),
    });
    const CanvasDrawingList list = CanvasDrawingList::at(clips, 1, false);
    EXPECT_EQ(idsOf(list.textLayers), (Ids{"shown", "blank"}));
    EXPECT_TRUE(list.showsContent());

    // Only a text: something is shown, no video layer is.
    const CanvasDrawingList onlyText =
        CanvasDrawingList::at(TimelineClipList({textClip("t", 0, 5, "Hi")}), 1, false);
    EXPECT_TRUE(onlyText.showsContent());
    EXPECT_TRUE(onlyText.visibleVideo.empty());
    EXPECT_FALSE(CanvasDrawingList::at(TimelineClipList(), 0, false).showsContent());
}

TEST(VideoLayerGeometryTest, TheBoxIsSixteenByNineScaledAndPlacedInHalfCanvasUnits) {
    struct Case {
        const char* name;
        double x, y, scale;
        double pw, ph;
        double left, top, width;
    };
    // On 540 × 960: natural width min(410.4, 1331.2) = 410.4.
    for (const Case& c : {
             // The centre lies at half the canvas plus x or y times that half, and the box extends
             // evenly around it. Centred, the left is 270 - 410.4 / 2 = 64.8; with x = 1 the
             // centre moves to 540 and the left to 334.8. Scale 3 would give 1231.2, so the width
             // is held at 1.6 * 540 = 864.
             Case{"centred", 0, 0, 1, 540, 960, 64.8, 364.575, 410.4},
             Case{"x = 1 centres it on the right edge", 1, 0, 1, 540, 960, 334.8, 364.575, 410.4},
             Case{"y = -1 on the top edge", 0, -1, 1, 540, 960, 64.8, -115.425, 410.4},
             Case{"scale 3 stops at 1.6 × the width", 0, 0, 3, 540, 960, -162, 237, 864},
             Case{"tiny scale stops at 48 pixels", 0, 0, 0.01, 540, 960, 246, 466.5, 48},
             // Wide canvas 960 × 540: min(729.6, 748.8).
             Case{"wide canvas", 0, 0, 1, 960, 540, 115.2, 64.8, 729.6},
         }) {
        TimelineClip clip =
            videoClip("v", 0, 5).copyWith({.transform = {.x = c.x, .y = c.y, .scale = c.scale}});
        const VideoLayerGeometry g = VideoLayerGeometry::of(clip, 1, c.pw, c.ph);
        EXPECT_NEAR(g.width, c.width, 1e-9) << c.name;
        // The height follows from the final width, after the limits, so the 48-pixel box is 27
        // high.
        EXPECT_NEAR(g.height, c.width * 9 / 16, 1e-9) << c.name;
        EXPECT_NEAR(g.left, c.left, 1e-9) << c.name;
        EXPECT_NEAR(g.top, c.top, 1e-9) << c.name;
        if (c.x == 1) {
            EXPECT_NEAR(g.left + g.width / 2, c.pw, 1e-9);
        }
    }
}

TEST(VideoLayerGeometryTest, TransitionsSlideAndFadeByTheEasedProgress) {
    using T = TimelineTransition;
    struct Case {
        T transition;
        // The clip starts at 4 with a 2 s transition, so 4.5 gives p = 0.25. The easing fits 3p² -
        // 2p³ = 0.1875 - 0.03125 = 0.15625, and r is what remains to 1.
        double dx, dy, fade;  // at p = 0.25: e = 0.15625, r = 0.84375
    };
    const double r = 0.84375;
    for (const Case& c : {
             // Slides, wipes and the whip pan start a full canvas width or height away and have r
             // of that distance left: 540 * 0.84375 = 455.625. The direction names the movement,
             // so a slide to the left comes in from the right. Zoom out and circle open change
             // neither position nor opacity here.
             Case{T::slideLeft, 540 * r, 0, 1},
             Case{T::wipeLeft, 540 * r, 0, 1},
             Case{T::whipPan, 540 * r, 0, 1},
             Case{T::slideRight, -540 * r, 0, 1},
             Case{T::wipeRight, -540 * r, 0, 1},
             Case{T::slideUp, 0, 960 * r, 1},
             Case{T::wipeUp, 0, 960 * r, 1},
             Case{T::slideDown, 0, -960 * r, 1},
             Case{T::wipeDown, 0, -960 * r, 1},
             Case{T::dissolve, 0, 0, 1 - r},
             Case{T::fadeThroughBlack, 0, 0, 1 - r},
             Case{T::zoomOut, 0, 0, 1},
             Case{T::circleOpen, 0, 0, 1},
         }) {
        TimelineClip clip = videoClip("v", 4, 5);
        clip.transition = c.transition;
        clip.transitionDurationSeconds = 2;
        // At 8 the transition has been over since 6, so this is the resting place. Subtracting it
        // leaves only the shift caused by the transition.
        const VideoLayerGeometry still = VideoLayerGeometry::of(clip, 8, 540, 960);  // over
        const VideoLayerGeometry moving = VideoLayerGeometry::of(clip, 4.5, 540, 960);
        EXPECT_NEAR(moving.left - still.left, c.dx, 1e-9) << static_cast<int>(c.transition);
        EXPECT_NEAR(moving.top - still.top, c.dy, 1e-9) << static_cast<int>(c.transition);
        EXPECT_NEAR(moving.opacity, c.fade, 1e-9) << static_cast<int>(c.transition);
        EXPECT_EQ(still.opacity, 1);
    }
    // A clip at the very start has no transition to run.
    TimelineClip first = videoClip("v", 0, 5);
    first.transition = TimelineTransition::dissolve;
    // Progress 1 means finished, so the clip shows in full at once even though a dissolve is set.
    EXPECT_EQ(VideoLayerGeometry::transitionProgress(first, 0), 1);
    // Its own opacity multiplies the fade.
    TimelineClip half = videoClip("v", 4, 5).copyWith(
        {.transition = T::dissolve, .transitionDurationSeconds = 2, .transform = {.opacity = 0.5}});
    // At 5 the 2 s transition is half done and its eased fade is 0.5; times the clip's own 0.5
    // that makes 0.25.
    EXPECT_NEAR(VideoLayerGeometry::of(half, 5, 540, 960).opacity, 0.25, 1e-9);
}

TEST(TextLayerStyleTest, SizesAndPlacementScaleWithThePreview) {
    struct Case {
        double size, strokeWidth, x, y;
        double fontPixels, stroke, centerX, centerY;
    };
    // A 540-pixel-wide preview of a 1080 × 1920 canvas: a = 0.5.
    for (const Case& c : {
             // Font size and offsets are scaled by a: 64 becomes 32, and x = 200 moves the centre
             // from 270 to 370. Size 10 would come to 5 and is raised to 8. The stroke width is
             // not scaled: 3 stays 3.
             Case{64, 0, 0, 0, 32, 0, 270, 480},
             Case{10, 0, 0, 0, 8, 0, 270, 480},  // never below 8
             Case{64, 3, 200, -400, 32, 3, 370, 280},
         }) {
        TimelineClip clip = textClip("t", 0, 5, "Hi");
        clip.text =
            clip.text->copyWith({.size = c.size, .strokeWidth = c.strokeWidth, .x = c.x, .y = c.y});
        const TextLayerStyle style = TextLayerStyle::of(clip, 1, 540, 960, 1080);
        EXPECT_DOUBLE_EQ(style.fontPixels, c.fontPixels) << c.size;
        EXPECT_DOUBLE_EQ(style.strokeWidth, c.stroke) << c.size;
        EXPECT_DOUBLE_EQ(style.centerX, c.centerX) << c.x;
        EXPECT_DOUBLE_EQ(style.centerY, c.centerY) << c.y;
        // The widest line is 90% of the preview's width, here 0.9 * 540, whatever the font size.
        EXPECT_DOUBLE_EQ(style.maxWidth, 486);
    }
    EXPECT_EQ(TextLayerStyle::alignmentOf("left"), TextAlignment::left);
    EXPECT_EQ(TextLayerStyle::alignmentOf("right"), TextAlignment::right);
    // A word that is neither left nor right falls back to centred.
    EXPECT_EQ(TextLayerStyle::alignmentOf("justify"), TextAlignment::center);
}

TEST(TextLayerStyleTest, TextsFadeOutOverTheirLastSeconds) {
    struct Case {
        double fadeOut;
        double playhead;  // the clip runs 10–15 s
        double opacity;
    };
    for (const Case& c : {
             // Opacity is the time left divided by the fade: with a fade of 1 s, 14.5 leaves 0.5 s
             // and so 0.5. A fade of 9 s is cut to the clip's 5 s, so 12.5 gives 2.5 / 5 = 0.5.
             Case{1, 10, 1}, Case{1, 14, 1}, Case{1, 14.5, 0.5}, Case{1, 15, 0},
             Case{0, 14.9, 1},    // no fade
             Case{9, 12.5, 0.5},  // longer than the clip: over the whole clip
         }) {
        TimelineClip clip = textClip("t", 10, 5, "Bye");
        clip.text = clip.text->copyWith({.fadeOutSeconds = c.fadeOut});
        EXPECT_DOUBLE_EQ(TextLayerStyle::fadeOutOpacity(clip, c.playhead), c.opacity)
            << c.fadeOut << " at " << c.playhead;
    }
}

TEST(HexColorTest, ColoursAreReadLeniently) {
    struct Case {
        const char* text;
        RgbColor color;
    };
    for (const Case& c : {
             // Case, surrounding spaces and repeated # signs do not matter. The text is read as
             // one number and its low 24 bits are used, so "FF" is pure blue. Text that is not a
             // hex number as a whole gives white instead of an error.
             Case{"C9F63C", {0xC9, 0xF6, 0x3C}},
             Case{"#c9f63c", {0xC9, 0xF6, 0x3C}},
             Case{" ##c9F63c ", {0xC9, 0xF6, 0x3C}},
             Case{"FF", {0, 0, 0xFF}},              // a number: the low bits
             Case{"80C9F63C", {0xC9, 0xF6, 0x3C}},  // an alpha byte is ignored
             Case{"green", {255, 255, 255}},
             Case{"", {255, 255, 255}},
             Case{"12 34", {255, 255, 255}},
         }) {
        EXPECT_EQ(colorFromHex(c.text), c.color) << c.text;
    }
}

TEST(HexColorTest, TheFieldTakesOnlySixDigits) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    for (const Case& c : {
             // Stricter than colorFromHex: short or invalid input gives nullopt instead of a
             // fallback colour. Accepted text is stored in one form, upper case and without the #,
             // so "#ff5a67" and "ff5a67" both end up as "FF5A67".
             Case{"#ff5a67", "FF5A67"},
             Case{"ff5a67", "FF5A67"},
             Case{" #FF5A67", "FF5A67"},
             Case{"#ff5a", std::nullopt},
             Case{"#ff5a6g", std::nullopt},
             Case{"#", std::nullopt},
         }) {
        EXPECT_EQ(hexColorFromField(c.typed), c.stored) << c.typed;
    }
}

}  // namespace
}  // namespace orvella
