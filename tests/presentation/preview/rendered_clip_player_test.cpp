/*
 * Exercises playback of a rendered clip twice: first through the state object alone, then through
 * the widget with its slider, labels and keys. Fakes stand in for the probe, still frames, sound,
 * frame streams and decoder, and record what was asked of them. Time passes for the player only
 * when a test advances the manual clock, and finished futures reach it only when the event loop
 * runs. So a test acts, advances or delivers, and then reads the state next to the recorded
 * requests.
 */
#include "presentation/shared/rendered_clip_player.h"

#include <chrono>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "presentation/shared/elided_label.h"
#include "preview_fakes.h"
#include "support/themed_test_environment.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using test::deliverResults;

// Portrait with sound unless a test says otherwise. Width and height are optional so that a file
// whose probe reports no picture size can be built too.
MediaMetadata clipOf(double seconds, bool sound = true, std::optional<int> width = 1080,
                     std::optional<int> height = 1920) {
    return {.durationSeconds = seconds,
            .frameRate = 30,
            .width = width,
            .height = height,
            .hasAudio = sound};
}

class RenderedClipPlayerStateTest : public ::testing::Test {
protected:
    // The metadata has to be in place before setPath(), because the fake probe answers with
    // whatever it holds at the moment it is called. The closing deliverResults() carries the whole
    // chain through: probe, first still frame, then its decoding.
    void load(Result<MediaMetadata> metadata, const QString& path = "/renders/short.mp4") {
        fakes.media.metadata = std::move(metadata);
        state = std::make_unique<RenderedClipPlayerState>(fakes.services);
        state->setPath(path);
        deliverResults();
    }

    // Declared before the state so that it is destroyed after it: a sound that is still playing
    // counts itself out through a reference into these fakes.
    test::FakePreviewServices fakes;
    std::unique_ptr<RenderedClipPlayerState> state;
};

TEST_F(RenderedClipPlayerStateTest, LoadingProbesAndShowsTheFirstFrame) {
    load(clipOf(13, true, 1920, 1080));
    EXPECT_EQ(fakes.media.probed, QStringList{"/renders/short.mp4"});
    EXPECT_EQ(state->duration(), 13);
    EXPECT_TRUE(state->canPlay());
    EXPECT_DOUBLE_EQ(state->aspectRatio(), 16.0 / 9.0);
    EXPECT_EQ(fakes.media.stillFrames, std::vector<double>{0});
    // The fake media writes the requested second into the frame's body and the fake decoder copies
    // that body into the image, so the name proves which request the shown picture came from.
    EXPECT_EQ(test::frameName(state->image()), "still@0");
}

// Without metadata the duration stays 0 and the shape falls back to 9:16. No still frame is
// requested, and play() does nothing rather than open a stream.
TEST_F(RenderedClipPlayerStateTest, AFailedProbeLeavesThePlayerEmpty) {
    load(Result<MediaMetadata>::failure("Invalid data found when processing input"));
    EXPECT_EQ(state->duration(), 0);
    EXPECT_FALSE(state->canPlay());
    EXPECT_DOUBLE_EQ(state->aspectRatio(), 9.0 / 16.0);
    EXPECT_TRUE(state->image().isNull());
    EXPECT_TRUE(fakes.media.stillFrames.empty());
    state->play();
    EXPECT_FALSE(state->isPlaying());
    EXPECT_TRUE(fakes.streams.requests.empty());
}

TEST_F(RenderedClipPlayerStateTest, PlayStartsPictureAndSoundTogetherAtThePosition) {
    load(clipOf(13));
    state->seek(4);
    state->play();
    ASSERT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_EQ(fakes.streams.requests[0], (FrameStreamRequest{.path = "/renders/short.mp4",
                                                             .startSeconds = 4,
                                                             .frameRate = 30,
                                                             .maxDimension = 1280}));
    EXPECT_EQ(fakes.media.sounds, std::vector<double>{4});

    fakes.streams.last()->offer(test::frame("v1"));
    // The position follows the clock, not the frames: a single frame was offered, yet 12 whole
    // ticks of 100 ms move it from 4 to 5.2. The remaining 34 ms do not show until the next tick.
    fakes.advance(1234ms);
    EXPECT_DOUBLE_EQ(state->position(), 5.2);  // whole 100 ms ticks of the clock
    EXPECT_EQ(test::frameName(state->image()), "v1");
}

TEST_F(RenderedClipPlayerStateTest, PlayingNearTheEndStartsFromTheBeginning) {
    load(clipOf(13));
    // Only 0.03 s would be left to play from here, so play() rewinds, and picture and sound must
    // both start from 0.
    state->seek(12.97);
    state->play();
    EXPECT_EQ(state->position(), 0);
    EXPECT_EQ(fakes.streams.requests.at(0).startSeconds, 0);
    EXPECT_EQ(fakes.media.sounds, std::vector<double>{0});
}

TEST_F(RenderedClipPlayerStateTest, ASilentFileStartsNoSoundPlayer) {
    load(clipOf(13, false));
    state->play();
    EXPECT_TRUE(state->isPlaying());
    EXPECT_EQ(fakes.streams.requests.size(), 1u);
    EXPECT_TRUE(fakes.media.sounds.empty());
}

TEST_F(RenderedClipPlayerStateTest, ReachingTheEndStopsEverythingThere) {
    load(clipOf(2));
    state->play();
    // After 19 ticks the position is 1.9, still short of the 2 s duration; the twentieth tick
    // reaches the end and stops playback.
    fakes.advance(1900ms);
    EXPECT_TRUE(state->isPlaying());
    fakes.advance(100ms);
    EXPECT_FALSE(state->isPlaying());
    EXPECT_EQ(state->position(), 2);
    EXPECT_EQ(fakes.media.soundsAlive, 0);
    EXPECT_EQ(fakes.streams.alive(), 0);
    // A timer left pending here would go on ticking after playback has ended.
    EXPECT_EQ(fakes.timers.pendingTimers(), 0u);

    state->play();  // the next play starts over
    EXPECT_EQ(fakes.streams.requests.back().startSeconds, 0);
}

TEST_F(RenderedClipPlayerStateTest, SeekingWhilePlayingRestartsPictureAndSoundThere) {
    load(clipOf(13));
    state->play();
    state->beginScrub();
    // Scrubbing moves the position only. Had it restarted anything, a third stream request and a
    // sound at 4.5 would show up in the checks below.
    state->scrubTo(4.5);
    EXPECT_EQ(state->position(), 4.5);
    state->endScrub(5);
    EXPECT_TRUE(state->isPlaying());
    EXPECT_FALSE(state->isScrubbing());
    ASSERT_EQ(fakes.streams.requests.size(), 2u);
    EXPECT_EQ(fakes.streams.requests[1].startSeconds, 5);
    EXPECT_EQ(fakes.media.sounds, (std::vector<double>{0, 5}));
    // Two streams were started, but the one from before the scrub must be killed or gone, and
    // likewise its sound.
    EXPECT_EQ(fakes.streams.alive(), 1);
    EXPECT_EQ(fakes.media.soundsAlive, 1);
}

TEST_F(RenderedClipPlayerStateTest, SeekingWhilePausedShowsTheStillFrameThere) {
    load(clipOf(13));
    state->seek(5);
    deliverResults();
    EXPECT_FALSE(state->isPlaying());
    EXPECT_EQ(fakes.media.stillFrames, (std::vector<double>{0, 5}));
    EXPECT_EQ(test::frameName(state->image()), "still@5");
    // Positions beyond the clip are clamped to its duration, so 99 becomes 13.
    state->seek(99);
    EXPECT_EQ(state->position(), 13);
}

TEST_F(RenderedClipPlayerStateTest, OfTwoQuickSeeksOnlyTheSecondFrameIsShown) {
    load(clipOf(13));
    // Set after load() so that the first frame has already been shown and only the answers to the
    // two seeks are held.
    fakes.media.holdBack = true;
    state->seek(3);
    state->seek(7);
    fakes.media.finishHeld(true);  // the older answer even comes last
    deliverResults();
    EXPECT_EQ(test::frameName(state->image()), "still@7");
    // The answer for second 3 is thrown away before it is decoded, not merely kept off the screen:
    // still@3 never reaches the decoder.
    EXPECT_EQ(fakes.decoder.decoded, (QStringList{"still@0", "still@7"}));
}

TEST_F(RenderedClipPlayerStateTest, PausingShowsTheStillFrameOfThePosition) {
    load(clipOf(13));
    state->play();
    // Twenty ticks bring the position to 2, the second whose still frame replaces the streamed
    // picture on pausing.
    fakes.advance(2000ms);
    state->togglePlayback();
    deliverResults();
    EXPECT_FALSE(state->isPlaying());
    EXPECT_EQ(fakes.media.soundsAlive, 0);
    EXPECT_EQ(fakes.media.stillFrames, (std::vector<double>{0, 2}));
    EXPECT_EQ(test::frameName(state->image()), "still@2");
}

TEST_F(RenderedClipPlayerStateTest, AStillFrameThatArrivesAfterPlayStartedIsDropped) {
    load(clipOf(13));
    fakes.media.holdBack = true;
    state->seek(3);
    state->play();
    fakes.media.finishHeld();
    deliverResults();
    // No stream frame was offered, so the picture could only have changed through the late answer
    // for second 3. The one from loading must still be there.
    EXPECT_EQ(test::frameName(state->image()), "still@0");
}

TEST_F(RenderedClipPlayerStateTest, AnotherPathStopsPlaybackAndLoadsAfresh) {
    load(clipOf(13));
    state->play();
    // Swapped before setPath(), since the fake probe takes its answer when it is called.
    fakes.media.metadata = clipOf(20, false, 1920, 1080);
    state->setPath("/renders/other.mp4");
    // Checked before any results are delivered: stopping and going back to 0 happen inside
    // setPath() and do not wait for the new probe.
    EXPECT_FALSE(state->isPlaying());
    EXPECT_EQ(fakes.media.soundsAlive, 0);
    EXPECT_EQ(state->position(), 0);
    deliverResults();
    EXPECT_EQ(state->duration(), 20);
    EXPECT_DOUBLE_EQ(state->aspectRatio(), 16.0 / 9.0);
    state->setPath("/renders/other.mp4");  // the same path again changes nothing
    EXPECT_EQ(fakes.media.probed.size(), 2);
}

TEST_F(RenderedClipPlayerStateTest, GoingAwayStopsPictureAndSound) {
    load(clipOf(13));
    state->play();
    // Destroying the state in the middle of playback has to release the sound, the stream and the
    // clock's timer without a pause() beforehand.
    state.reset();
    EXPECT_EQ(fakes.media.soundsAlive, 0);
    EXPECT_EQ(fakes.streams.alive(), 0);
    EXPECT_EQ(fakes.timers.pendingTimers(), 0u);
}

class RenderedClipPlayerWidgetTest : public ::testing::Test {
protected:
    // Metadata goes in before the player is built, as its path is given at construction. The
    // caller owns the player, and as a local of the test body it is gone before the fixture's
    // fakes are.
    std::unique_ptr<RenderedClipPlayer> show(
        Result<MediaMetadata> metadata, const QString& path = "/renders/My short – final.mp4") {
        fakes.media.metadata = std::move(metadata);
        auto player = std::make_unique<RenderedClipPlayer>(fakes.services, path);
        player->resize(520, 700);
        player->show();
        deliverResults();
        return player;
    }
    // Finds a control by type and object name, so renaming one in the widget breaks these tests.
    // ASSERT_NE needs a void function, hence a missing child is reported by name and returned as
    // null.
    template <typename T>
    static T* child(QWidget& widget, const char* name) {
        T* found = widget.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    test::FakePreviewServices fakes;
};

TEST_F(RenderedClipPlayerWidgetTest, AFailedProbeShowsZeroTimesAndCannotPlay) {
    auto player = show(Result<MediaMetadata>::failure("moov atom not found"));
    EXPECT_EQ(child<ElidedLabel>(*player, "renderedClipTitle")->fullText(),
              "Preview render — My short – final.mp4");
    EXPECT_EQ(child<QLabel>(*player, "renderedClipPosition")->text(), "0:00");
    EXPECT_EQ(child<QLabel>(*player, "renderedClipDuration")->text(), "0:00");
    EXPECT_FALSE(child<QToolButton>(*player, "renderedClipPlay")->isEnabled());
    EXPECT_FALSE(child<QSlider>(*player, "renderedClipSlider")->isEnabled());
}

TEST_F(RenderedClipPlayerWidgetTest, PlayButtonTogglesAndTheTimesFollow) {
    // The fraction is cut off, not rounded: 75.9 s reads 1:15.
    auto player = show(clipOf(75.9));
    auto* play = child<QToolButton>(*player, "renderedClipPlay");
    ASSERT_TRUE(play->isEnabled());
    EXPECT_EQ(play->toolTip(), "Play");
    EXPECT_EQ(child<QLabel>(*player, "renderedClipDuration")->text(), "1:15");

    test::press(play);
    EXPECT_TRUE(player->state().isPlaying());
    EXPECT_EQ(play->toolTip(), "Pause");
    // Advances the clock without running the event loop, so label and slider have to follow the
    // ticks directly. The slider counts milliseconds, hence 61500, while the label drops the half
    // second and reads 1:01.
    fakes.timers.advance(61500ms);
    EXPECT_EQ(child<QLabel>(*player, "renderedClipPosition")->text(), "1:01");
    EXPECT_EQ(child<QSlider>(*player, "renderedClipSlider")->value(), 61500);

    test::press(play);
    EXPECT_FALSE(player->state().isPlaying());
    EXPECT_EQ(play->toolTip(), "Play");
}

// With the focus anywhere in the panel, Space plays or pauses and Left and
// Right step 5 seconds within the clip; the controls say what they are.
TEST_F(RenderedClipPlayerWidgetTest, TheKeyboardPlaysPausesAndStepsFiveSeconds) {
    auto player = show(clipOf(13));
    // A widget has keyboard focus only while its window is active. Activation may need the event
    // loop, which is why the check below waits instead of testing once.
    QApplication::setActiveWindow(player.get());
    QTest::mouseClick(child<QWidget>(*player, "renderedClipPicture"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->hasFocus(); }))
        << "a click on the picture puts the focus in the panel";
    auto* slider = child<QSlider>(*player, "renderedClipSlider");
    // Each row continues from the position the previous one left. From 10, a step right would give
    // 15 and is clamped to 13; from 3, a step left would give -2 and is clamped to 0. Focus
    // alternates between panel and slider because a QSlider handles arrow keys itself, and the
    // step must be 5 seconds either way.
    const struct {
        QWidget* focus;
        Qt::Key key;
        double position;
    } steps[] = {
        {player.get(), Qt::Key_Right, 5},  {player.get(), Qt::Key_Right, 10},
        {player.get(), Qt::Key_Right, 13}, {slider, Qt::Key_Left, 8},
        {slider, Qt::Key_Left, 3},         {player.get(), Qt::Key_Left, 0},
        {slider, Qt::Key_Right, 5},
    };
    for (const auto& step : steps) {
        step.focus->setFocus();
        QTest::keyClick(step.focus, step.key);
        deliverResults();
        EXPECT_EQ(player->state().position(), step.position);
    }
    EXPECT_EQ(fakes.media.stillFrames.back(), 5) << "paused, each step shows its frame";

    auto* play = child<QToolButton>(*player, "renderedClipPlay");
    // Reads what a screen reader would be told, which for the time labels is more than the text
    // they display.
    const auto name = [](QWidget* widget, QAccessible::Text text = QAccessible::Name) {
        return QAccessible::queryAccessibleInterface(widget)->text(text);
    };
    EXPECT_EQ(name(play), "Play");
    EXPECT_EQ(name(slider), "Playback position");
    EXPECT_EQ(name(slider, QAccessible::Description), "0:05 of 0:13");
    EXPECT_EQ(name(child<QLabel>(*player, "renderedClipPosition")), "Position 0:05");
    EXPECT_EQ(name(child<QLabel>(*player, "renderedClipDuration")), "Duration 0:13");

    QTest::keyClick(slider, Qt::Key_Space);
    EXPECT_TRUE(player->state().isPlaying());
    EXPECT_EQ(name(play), "Pause");
    QTest::keyClick(player.get(), Qt::Key_Space);
    EXPECT_FALSE(player->state().isPlaying());
}

TEST_F(RenderedClipPlayerWidgetTest, DraggingTheSliderScrubsAndSeeksOnRelease) {
    auto player = show(clipOf(13));
    auto* slider = child<QSlider>(*player, "renderedClipSlider");
    EXPECT_EQ(slider->maximum(), 13000);
    // Holding the slider down and letting it go stands in for a mouse drag. Values set in between
    // move the label and the position, and the release performs the seek to the last value, 5000
    // ms.
    slider->setSliderDown(true);
    EXPECT_TRUE(player->state().isScrubbing());
    slider->setValue(4000);
    EXPECT_EQ(child<QLabel>(*player, "renderedClipPosition")->text(), "0:04");
    slider->setValue(5000);
    slider->setSliderDown(false);
    deliverResults();
    EXPECT_FALSE(player->state().isScrubbing());
    EXPECT_EQ(player->state().position(), 5);
    EXPECT_EQ(fakes.media.stillFrames.back(), 5);
}

TEST_F(RenderedClipPlayerWidgetTest, AClickOnTheSliderSeeksOnce) {
    auto player = show(clipOf(13));
    auto* slider = child<QSlider>(*player, "renderedClipSlider");
    // While paused, a seek asks for one still frame, so the number of requests minus the one made
    // on loading counts the seeks.
    const auto seeks = [&] { return fakes.media.stillFrames.size() - 1; };  // after the first

    // A click away from the handle jumps there: one seek, on release.
    const QPoint target(slider->width() * 3 / 4, slider->height() / 2);
    QTest::mouseClick(slider, Qt::LeftButton, {}, target);
    deliverResults();
    EXPECT_EQ(seeks(), 1u);
    // Three quarters of 13 s is 9.75. The tolerance leaves room for the handle's width, which
    // keeps pixels and values from matching exactly.
    EXPECT_NEAR(player->state().position(), 13 * 0.75, 1.0);
    EXPECT_EQ(fakes.media.stillFrames.back(), player->state().position());
    EXPECT_FALSE(player->state().isScrubbing());
}

TEST_F(RenderedClipPlayerWidgetTest, ThePictureTakesTheFilesShapeAtMost480High) {
    struct Case {
        MediaMetadata metadata;
        double aspect;
    };
    // Wide, tall and unknown size; the last must be treated as 9:16.
    for (const Case& c : {Case{clipOf(5, true, 1920, 1080), 16.0 / 9.0},
                          Case{clipOf(5, true, 1080, 1920), 9.0 / 16.0},
                          Case{clipOf(5, true, std::nullopt, std::nullopt), 9.0 / 16.0}}) {
        auto player = show(c.metadata);
        auto* picture = child<QWidget>(*player, "renderedClipPicture");
        // The width sets the height until the cap of 480 applies, and then the height sets the
        // box. With a picture 480 wide, 16:9 gives 270 high and a box of the full width; 9:16
        // would need 853, is capped at 480, and its box is 270 wide.
        const int expectedHeight =
            std::min(480, static_cast<int>(std::lround(picture->width() / c.aspect)));
        const int expectedWidth =
            std::min(picture->width(), static_cast<int>(std::lround(expectedHeight * c.aspect)));
        EXPECT_EQ(picture->height(), expectedHeight);
        // The black box, measured on the painted widget along its middle row.
        const QImage shot = test::render(player.get());
        const QPoint origin = picture->mapTo(player.get(), QPoint(0, 0));
        const int y = origin.y() + picture->height() / 2;
        int left = -1;
        int right = -1;
        // Keeps the first and last black pixel of the row. The fake decoder's images are black as
        // well, so the frame inside the box does not interrupt the measured span.
        for (int x = origin.x(); x < origin.x() + picture->width(); ++x) {
            if (shot.pixelColor(x, y) == QColor(Qt::black)) {
                right = x;
                left = left < 0 ? x : left;
            }
        }
        EXPECT_EQ(right - left + 1, expectedWidth) << c.aspect;
        EXPECT_NEAR((left + right) / 2.0, origin.x() + picture->width() / 2.0, 1.0);  // centred
    }
}

}  // namespace
}  // namespace orvella
