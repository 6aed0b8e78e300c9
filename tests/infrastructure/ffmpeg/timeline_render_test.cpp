// The layered timeline graph rendered by the real ffmpeg on tiny generated
// media: what each export holds (streams, lengths, rate) and what its frames
// and sound show where a transition, an effect or a hold claims something.

#include <functional>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_command_builder.h"
#include "infrastructure/ffmpeg/system_font_file_resolver.h"
#include "render_test_support.h"
#include "timeline_test_clips.h"

namespace orvella {
namespace {

using test::DecodedFrames;
using test::timelineJob;
using test::videoClip;
using Rgb = DecodedFrames::Rgb;
using T = TimelineTransition;

const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kPurple{128, 0, 128};

class TimelineRenderTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }

    QString solid(const QString& name, const QString& colour, const QString& size, int rate,
                  double seconds) const {
        return test::solidVideo(file(name), colour, size, rate, seconds);
    }

    QString gappedTone(const QString& name, double seconds) const {
        return test::gappedTone(file(name), seconds);
    }

    // Renders the job; the output path is set here.
    QString render(ManualRenderJob job, const QString& name = "out.mp4") const {
        const QString output = file(name);
        job.project.outputPath = output.toStdString();
        EXPECT_EQ(job.validate(), std::nullopt);
        const FfmpegManualTimelineCommandBuilder builder(test::builtLutFolder(), fonts,
                                                         capabilities);
        test::renderWith(builder.build(job));
        return output;
    }

    QTemporaryDir dir;
    const ProcessEnvironment environment;
    const SystemFontFileResolver fonts{environment};
    const FfmpegCapabilities capabilities = test::installedCapabilities();
};

TEST_F(TimelineRenderTest, PictureIsBuiltAtTheProjectRate) {
    const QString source = file("moving.mp4");
    test::lavfiVideo(source, "testsrc2=s=90x160:r=30:d=1");
    const QString output =
        render(timelineJob({videoClip(source.toStdString(), 0, 0, 1)}, 90, 160, 30));
    test::expectStreams(test::probeStreams(output), 90, 160, 30, 1, false);
    // Every frame written is a new source frame: the background once ran at
    // 25 fps and the picture was 25 frames a second duplicated up to 30. (The
    // closing fps filter ends on the last overlay frame, one short of 30.)
    const DecodedFrames frames(output);
    EXPECT_GE(frames.count(), 29);
    EXPECT_EQ(frames.changes(), frames.count() - 1);
}

TEST_F(TimelineRenderTest, TrimmedSoundPlaysFromItsTimelineStartAndEndsWithThePicture) {
    const std::string picture = solid("red.mp4", "red", "90x160", 10, 3).toStdString();
    const std::string tone = gappedTone("tone.wav", 4).toStdString();
    // Source seconds 1-3 are 1 s of silence then 1 s of tone; placed at 0.5 s.
    TimelineClip sound = test::audioClip(tone, 0.5, 1, 3);
    const QString output = render(timelineJob({videoClip(picture, 0, 0, 3), sound}, 90, 160, 10));
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 3, true);

    const auto levels = test::soundLevels(output);  // 0.1 s windows
    ASSERT_GE(levels.size(), 29u);
    for (int i : {1, 5, 10, 14}) {
        EXPECT_LT(levels[i], 0.01) << "silence at " << i / 10.0 << " s";
    }
    for (int i : {16, 20, 24}) {
        EXPECT_GT(levels[i], 0.2) << "tone at " << i / 10.0 << " s";
    }
    EXPECT_LT(levels[27], 0.01) << "past the clip's end: the mix is padded with silence";
}

// Clip A (red, 0-1 s, held by real footage) then B (blue, 1-2.5 s, track 1)
// entering with a 1 s transition, on a white canvas; frames sampled in the
// middle of it.
struct TransitionCase {
    T transition;
    std::function<void(const DecodedFrames&)> check;
};

void expectNear(const DecodedFrames& frames, int frame, int x, int y, Rgb expected) {
    const Rgb seen = frames.pixel(frame, x, y);
    EXPECT_TRUE(test::near(seen, expected)) << "frame " << frame << " at (" << x << ", " << y
                                            << ") saw " << seen << ", expected " << expected;
}

int frameAt(double seconds) {
    return static_cast<int>(std::lround(seconds * 10));
}

auto everywhere(double seconds, Rgb expected) {
    return [=](const DecodedFrames& frames) {
        for (const auto& [x, y] : {std::pair{45, 80}, {5, 5}, {85, 155}}) {
            expectNear(frames, frameAt(seconds), x, y, expected);
        }
    };
}

auto split(int x1, int y1, Rgb first, int x2, int y2, Rgb second) {
    return [=](const DecodedFrames& frames) {
        expectNear(frames, frameAt(1.5), x1, y1, first);
        expectNear(frames, frameAt(1.5), x2, y2, second);
    };
}

// Vignette: the centre keeps its colour, the corners are darker.
auto darkerCorners(Rgb centre) {
    return [centre](const DecodedFrames& frames) {
        const int frame = frameAt(1.5);
        expectNear(frames, frame, 45, 80, centre);
        const Rgb middle = frames.pixel(frame, 45, 80);
        const Rgb corner = frames.pixel(frame, 1, 1);
        EXPECT_LT(corner.r + corner.g + corner.b, middle.r + middle.g + middle.b - 60)
            << "corner " << corner << ", centre " << middle;
    };
}

class TransitionRenderTest : public TimelineRenderTest,
                             public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionRenderTest, IncomingClipBlendsAsItsTransitionSays) {
    const TransitionCase& c = GetParam();
    TimelineClip a = videoClip(solid("red.mp4", "red", "90x160", 10, 3).toStdString(), 0, 0, 1);
    a.sourceDurationSeconds = 3;
    const TimelineClip b = test::with(
        videoClip(solid("blue.mp4", "blue", "90x160", 10, 2).toStdString(), 1, 0, 1.5, 1),
        c.transition, 1);
    auto job = timelineJob({a, b}, 90, 160, 10);
    job.project.backgroundHexColor = "FFFFFF";
    const QString output = render(job);
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2.5, false);
    const DecodedFrames frames(output);
    c.check(frames);
    everywhere(2.2, kBlue)(frames);  // every transition ends on B alone
}

INSTANTIATE_TEST_SUITE_P(
    Each, TransitionRenderTest,
    ::testing::Values(TransitionCase{T::cut, everywhere(1.5, kBlue)},
                      TransitionCase{T::dissolve, everywhere(1.5, kPurple)},
                      // A darkens over 0.5-1 s and B brightens over 1-1.5 s, through black
                      // rather than through the white canvas.
                      TransitionCase{T::fadeThroughBlack,
                                     [](const DecodedFrames& frames) {
                                         everywhere(0.8, {102, 0, 0})(frames);
                                         everywhere(1.0, kBlack)(frames);
                                         everywhere(1.2, {0, 0, 102})(frames);
                                     }},
                      TransitionCase{T::slideLeft, split(20, 80, kRed, 70, 80, kBlue)},
                      TransitionCase{T::wipeLeft, split(20, 80, kRed, 70, 80, kBlue)},
                      TransitionCase{T::whipPan, split(20, 80, kRed, 70, 80, kBlue)},
                      TransitionCase{T::slideRight, split(20, 80, kBlue, 70, 80, kRed)},
                      TransitionCase{T::wipeRight, split(20, 80, kBlue, 70, 80, kRed)},
                      TransitionCase{T::slideUp, split(45, 40, kRed, 45, 120, kBlue)},
                      TransitionCase{T::wipeUp, split(45, 40, kRed, 45, 120, kBlue)},
                      TransitionCase{T::slideDown, split(45, 40, kBlue, 45, 120, kRed)},
                      TransitionCase{T::wipeDown, split(45, 40, kBlue, 45, 120, kRed)},
                      // Half faded in and 112.5 % large: over the whole canvas.
                      TransitionCase{T::zoomIn, everywhere(1.5, kPurple)},
                      // Half faded in and 90 % large: A alone at the edge.
                      TransitionCase{T::zoomOut, split(45, 80, kPurple, 1, 1, kRed)},
                      TransitionCase{T::circleOpen, darkerCorners(kBlue)},
                      // A closes into a circle under B's dissolve.
                      TransitionCase{T::circleClose, darkerCorners(kPurple)}),
    [](const auto& param) { return std::string(enumName(param.param.transition)); });

TEST_F(TimelineRenderTest, ZoomTransitionsGrowOrShrinkTheClipToItsSize) {
    // A white 80x60 clip centred on a black 180x320 canvas from 1 s, zooming for 1 s.
    const std::string white = solid("white.mp4", "white", "80x60", 10, 2).toStdString();
    struct Case {
        T transition;
        int halfWidthMid;  // the clip's half width half-way: 45 (112.5 %) or 36 (90 %)
    };
    for (const Case c : {Case{T::zoomIn, 45}, Case{T::zoomOut, 36}}) {
        SCOPED_TRACE(std::string(enumName(c.transition)));
        auto job =
            timelineJob({test::with(videoClip(white, 1, 0, 2), c.transition, 1)}, 180, 320, 10);
        job.project.backgroundHexColor = "000000";
        const QString output = render(job, QString("%1.mp4").arg(int(c.transition)));
        test::expectStreams(test::probeStreams(output), 180, 320, 10, 3, false);
        const DecodedFrames frames(output);
        const Rgb grey{128, 128, 128};  // half faded in
        expectNear(frames, 15, 90 - c.halfWidthMid + 3, 160, grey);
        expectNear(frames, 15, 90 + c.halfWidthMid - 3, 160, grey);
        expectNear(frames, 15, 90 - c.halfWidthMid - 3, 160, kBlack);
        expectNear(frames, 15, 90 + c.halfWidthMid + 3, 160, kBlack);
        expectNear(frames, 15, 5, 5, kBlack);  // never stretched over the canvas
        // At its own size once the transition is over.
        expectNear(frames, 25, 90 - 37, 160, kWhite);
        expectNear(frames, 25, 90 - 43, 160, kBlack);
        expectNear(frames, 25, 90, 160 - 27, kWhite);
        expectNear(frames, 25, 90, 160 - 33, kBlack);
    }
}

TEST_F(TimelineRenderTest, VignetteTransitionsKeepAKeyedClipTransparent) {
    // Green screen with a red square in the middle, keyed over a blue canvas.
    const QString keyedPath = file("keyed.mp4");
    test::lavfiVideo(keyedPath,
                     "color=c=0x00FF00:s=90x160:r=10:d=3,drawbox=x=25:y=60:w=40:h=40:c=red:t=fill");
    TimelineClip keyed = videoClip(keyedPath.toStdString(), 0, 0, 1.5);
    keyed.effects.chromaKey.enabled = true;
    keyed.effects.chromaKey.similarity = 0.3;

    struct Case {
        const char* name;
        TimelineClipList clips;
        double seconds;
    };
    TimelineClip opening = keyed;
    opening.timelineStartSeconds = 0.5;
    opening.transition = T::circleOpen;
    opening.transitionDurationSeconds = 1;
    // A small follower in the top corner: the keyed clip is held under it and closes.
    TimelineClip follower = test::with(
        videoClip(solid("small.mp4", "yellow", "20x20", 10, 2).toStdString(), 1.5, 0, 1.5, 1),
        T::circleClose, 1);
    follower.transform.x = -0.7;
    follower.transform.y = -0.8;
    const Case cases[] = {
        {"circle open", {opening}, 1.0},
        {"circle close", {keyed, follower}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = timelineJob(c.clips, 90, 160, 10);
        job.project.backgroundHexColor = "0000FF";
        const QString output = render(job, QString(c.name) + ".mp4");
        const DecodedFrames frames(output);
        const int frame = static_cast<int>(std::lround(c.seconds * 10));
        expectNear(frames, frame, 80, 150, kBlue);  // keyed out: the canvas shows through
        expectNear(frames, frame, 45, 80, kRed);    // the square, untouched in the middle
    }
}

TEST_F(TimelineRenderTest, KenBurnsZoomsAboutTheCentreAndKeepsTheClipSize) {
    // A 160x120 yellow clip with a centred 120x90 red rectangle, centred on a
    // blue 180x320 canvas: the clip spans x 10-170, y 100-220; the rectangle
    // x 30-150, y 115-205, growing to 142x106 at the full zoom of 1.18.
    const QString path = file("card.mp4");
    test::lavfiVideo(path,
                     "color=c=yellow:s=160x120:r=30:d=4,drawbox=x=20:y=15:w=120:h=90:c=red:t=fill");
    for (const auto type : {ClipAnimationType::kenBurnsIn, ClipAnimationType::kenBurnsOut}) {
        SCOPED_TRACE(std::string(enumName(type)));
        TimelineClip clip = videoClip(path.toStdString(), 0, 0, 4);
        clip.animation.type = type;
        auto job = timelineJob({clip}, 180, 320, 30);
        job.project.backgroundHexColor = "0000FF";
        const QString output = render(job, QString("%1.mp4").arg(int(type)));
        test::expectStreams(test::probeStreams(output), 180, 320, 30, 4, false);
        const DecodedFrames frames(output);
        const int small = type == ClipAnimationType::kenBurnsIn ? 0 : 118;
        const int large = 118 - small;
        for (const int frame : {small, large}) {
            SCOPED_TRACE(frame);
            // The clip keeps its box.
            expectNear(frames, frame, 13, 160, {255, 255, 0});
            expectNear(frames, frame, 6, 160, kBlue);
            expectNear(frames, frame, 90, 103, {255, 255, 0});
            expectNear(frames, frame, 90, 96, kBlue);
            expectNear(frames, frame, 90, 160, kRed);
        }
        // Around the rectangle's edges, on every side alike: yellow when small, red when large.
        for (const auto& [x, y] : {std::pair{25, 160}, {155, 160}, {90, 110}, {90, 210}}) {
            expectNear(frames, small, x, y, {255, 255, 0});
            expectNear(frames, large, x, y, kRed);
        }
    }
}

TEST_F(TimelineRenderTest, ReversedClipHoldsWithTheFootageBeforeItsInPoint) {
    // One second each of red, green, blue and white.
    const QString path = file("seconds.mp4");
    test::lavfiVideo(
        path,
        "color=c=red:s=90x160:r=10:d=4,drawbox=c=green:t=fill:enable='gte(t,1)',"
        "drawbox=c=blue:t=fill:enable='gte(t,2)',drawbox=c=white:t=fill:enable='gte(t,3)'");
    // The green second, backwards, then a 1 s dissolve into a clip on track 1.
    TimelineClip reversed = videoClip(path.toStdString(), 0, 1, 2);
    reversed.motion.reverse = true;
    reversed.sourceDurationSeconds = 4;
    const TimelineClip next = test::with(
        videoClip(solid("black.mp4", "black", "90x160", 10, 2).toStdString(), 1, 0, 2, 1),
        T::dissolve, 1);
    const QString output = render(timelineJob({reversed, next}, 90, 160, 10));
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 3, false);
    const DecodedFrames frames(output);
    for (const int frame : {0, 5, 9}) {
        expectNear(frames, frame, 45, 80, {0, 128, 0});  // green from the first frame
    }
    expectNear(frames, 10, 45, 80, kRed);  // then the second before the in-point
}

TEST_F(TimelineRenderTest, EveryEffectAtOnceRenders) {
    const QString moving = file("moving.mp4");
    test::lavfiVideo(moving, "testsrc2=s=160x120:r=25:d=3", "sine=f=330:d=3");
    const std::string tone = gappedTone("tone.wav", 6).toStdString();

    TimelineClip first = videoClip(moving.toStdString(), 0, 0.5, 2.5);
    first.sourceDurationSeconds = 3;
    first.transform = {.x = 0.1, .y = -0.2, .scale = 0.8, .opacity = 0.9};
    first.colorGrade = {.saturation = 1.3,
                        .brightness = 0.05,
                        .contrast = 1.1,
                        .gamma = 0.9,
                        .temperature = 0.5,
                        .tint = -0.3,
                        .highlights = 0.2,
                        .shadows = -0.2,
                        .fade = 0.1,
                        .vignette = 0.4,
                        .lutId = "cinematic"};
    first.motion = {.motionBlur = true,
                    .motionInterpolation = true,
                    .panningBlurIntensity = 0.3,
                    .speed = 1,
                    .reverse = true};
    first.effects.sharpness = 0.6;
    first.effects.chromaKey = {.enabled = true, .colorHex = "00FF00"};
    first.animation.type = ClipAnimationType::kenBurnsIn;
    TimelineClip second =
        test::with(videoClip(moving.toStdString(), 2, 0, 2, 1), T::circleClose, 0.5);
    second.motion.speed = 2;
    second.colorGrade.lutId = "mono";
    TimelineClip title =
        test::textClip("It's 5:00 \"here\"; [50%], ok?\n\xF0\x9F\x8E\xAC", 0.5, 2, 2);
    title.text->strokeWidth = 3;
    title.text->shadow = true;
    title.text->box = true;
    title.text->fadeOutSeconds = 0.5;
    title.text->size = 18;
    TimelineClip music = test::audioClip(tone, 0.3, 1, 4);
    music.motion = {.speed = 1.5, .reverse = true};
    music.volume = 0.8;
    music.audio = {.fadeInSeconds = 0.4, .fadeOutSeconds = 0.6};
    const TimelineClip later = test::audioClip(tone, 1, 0, 1.5);

    const QString output =
        render(timelineJob({first, second, title, music, later}, 180, 320, 10, true));
    test::expectStreams(test::probeStreams(output), 180, 320, 10, 3, true);
    const DecodedFrames frames(output);
    EXPECT_GT(frames.changes(), 20);
}

// Quotes, colons, semicolons, brackets, commas, backslashes, percent signs,
// a line feed and an emoji in every name and text, and a relative path that
// starts with a dash.
const QString kOdd = "it's \"q\": a;b [c], d\\e 50% f\ng \xF0\x9F\x8E\xAC";

TEST_F(TimelineRenderTest, OddNamesPathsAndTextsReachFfmpegIntact) {
    const QString video = solid(kOdd + ".mp4", "red", "90x160", 10, 2);
    ASSERT_TRUE(QFile::copy(video, file("-dash.mp4")));
    const QString sound = file(kOdd + ".wav");
    ASSERT_TRUE(QFile::copy(gappedTone("tone.wav", 2), sound));
    // Inside a graph a backslash in a path is written as "/" (a separator on
    // Windows), so the LUT's folder and name go without one.
    const QString look = QString(kOdd).remove('\\');
    const QString looks = file(look + " looks");
    ASSERT_TRUE(QDir().mkpath(looks));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(test::builtLutFolder()) + "/mono.cube",
                            looks + "/" + look + ".cube"));
    ASSERT_TRUE(QDir().mkpath(file(kOdd + " out")));

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    TimelineClip graded = videoClip(video.toStdString(), 0, 0, 2);
    graded.colorGrade.lutId = look.toStdString();
    TimelineClip dashed = test::with(videoClip("-dash.mp4", 1, 0, 1, 1), T::dissolve, 0.5);
    auto job = timelineJob({graded, dashed, test::textClip(kOdd.toStdString(), 0, 2),
                            test::audioClip(sound.toStdString(), 0, 0, 2)},
                           90, 160, 10, true);
    job.project.outputPath = (kOdd + " out/" + kOdd + ".mp4").toStdString();
    const FfmpegManualTimelineCommandBuilder builder(looks.toStdString(), fonts, capabilities);
    test::renderWith(builder.build(job));
    QDir::setCurrent(previous);

    const QString output = file(kOdd + " out/" + kOdd + ".mp4");
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2, true);
    // The mono look found under its odd name: red turned grey.
    const Rgb seen = DecodedFrames(output).pixel(5, 45, 150);
    EXPECT_LT(std::abs(seen.r - seen.g), 30) << seen;
}

}  // namespace
}  // namespace orvella
