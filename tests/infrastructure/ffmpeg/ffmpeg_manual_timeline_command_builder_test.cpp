// The layered timeline graph as text: its written form, clip sets, stacking,
// holds, transitions and the audio mix.

#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_command_builder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "timeline_test_clips.h"

namespace orvella {
namespace {

using test::audioClip;
using test::textClip;
using test::timelineJob;
using test::videoClip;
using test::with;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using T = TimelineTransition;

// Builds the graph with a fixed LUT folder and one font, so the expected strings do not depend on
// the machine.
class LayeredGraphTest : public ::testing::Test {
protected:
    std::string graph(const ManualRenderJob& job) const { return builder.buildFilterGraph(job); }

    // Declared before the builder, whose initialiser uses it; members are built in this order.
    test::OneFontFile fonts;
    FfmpegManualTimelineCommandBuilder builder{"/luts", fonts, {.drawTextAlign = true}};
};

// The index of `piece` in `text`, failing the test when it is missing.
std::size_t at(const std::string& text, const std::string& piece) {
    // Uses EXPECT because ASSERT needs a function without a return value. After a miss the test
    // runs on with npos, so a later order comparison may fail as well.
    const auto found = text.find(piece);
    EXPECT_NE(found, std::string::npos) << piece << "\nin\n" << text;
    return found;
}

// A single clip does not qualify for the concat merge, so it shows the layered form at its
// smallest: a coloured base, the clip's own chain, an overlay onto the base, then the final rate
// and pixel format. Filters with neutral settings are written out all the same. Without an audio
// clip there is no [a] output, and the arguments say -an.
TEST_F(LayeredGraphTest, OneClipGivesTheDocumentedGraphAndArguments) {
    const auto job = timelineJob({videoClip("a.mp4", 0, 0, 8)});
    const std::string expected =
        "color=c=0x101418:s=1080x1920:r=60:d=8,format=rgba[base0];"
        "[0:v]trim=start=0:duration=8,setsar=1,fps=60,eq=brightness=0:saturation=1:contrast=1:"
        "gamma=1,unsharp=5:5:0:5:5:0,setpts=(PTS-STARTPTS)/1+0/TB,scale=iw*1:ih*1:flags=lanczos,"
        "format=rgba,colorchannelmixer=aa=1[clipv0];[base0][clipv0]overlay=x=(1080-w)/2+0:"
        "y=(1920-h)/2+0:enable='between(t,0,8)':eof_action=pass:shortest=0[base1];"
        "[base1]fps=60,format=yuv420p[v]";
    EXPECT_EQ(graph(job), expected);
    EXPECT_THAT(builder.build(job),
                ElementsAre("-y", "-hide_banner", "-nostats", "-i", "a.mp4", "-filter_complex",
                            expected, "-map", "[v]", "-an", "-c:v", "libx264", "-preset", "medium",
                            "-crf", "18", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
                            "-shortest", "-progress", "pipe:1", "out.mp4"));
}

// Input numbers count only clips that get an input: hidden 0, song 1, muted 2, shown 3. Text,
// disabled and image clips take no number. The graph has to use the same counting, otherwise the
// labels would point at the wrong files.
TEST_F(LayeredGraphTest, InputsAreTheEnabledVideoAndAudioClipsInProjectOrder) {
    TimelineClip hidden = videoClip("hidden.mp4", 0, 0, 2);
    hidden.transform.opacity = 0;
    TimelineClip disabled = videoClip("disabled.mp4", 0, 0, 2);
    disabled.enabled = false;
    TimelineClip image = videoClip("still.png", 0, 0, 2);
    image.type = TimelineClipType::image;
    TimelineClip muted = audioClip("muted.wav", 0, 0, 2);
    muted.muted = true;
    const auto job =
        timelineJob({hidden, textClip("Hi", 0, 1), disabled, audioClip("song.wav", 1, 0, 2), image,
                     muted, videoClip("shown.mp4", 0, 0, 3)});

    std::vector<std::string> inputs;
    const auto arguments = builder.build(job);
    // Stops one short of the end, since the path is read from the argument after -i.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-i") {
            inputs.push_back(arguments[i + 1]);
        }
    }
    // A muted clip is still an input; it is just not mixed.
    EXPECT_THAT(inputs, ElementsAre("hidden.mp4", "song.wav", "muted.wav", "shown.mp4"));
    const std::string text = graph(job);
    EXPECT_THAT(text, Not(HasSubstr("[0:v]")));  // opacity 0 draws nothing
    EXPECT_THAT(text, HasSubstr("[3:v]trim=start=0:duration=3,"));
    EXPECT_THAT(text, HasSubstr("[1:a]atrim="));
    EXPECT_THAT(text, Not(HasSubstr("[2:a]")));
    // One mixed input although two audio clips are listed: the muted one keeps its number but
    // stays out of the mix.
    EXPECT_THAT(text, HasSubstr("amix=inputs=1:"));
}

// The order matters for the result. Reversal comes before the interpolation and the frame mixing,
// colour work comes before sharpening and keying, and the Ken Burns split follows them all. The
// trim range 1 to 3 gives a duration of 2 source seconds; the speed of 2 does not shorten it here.
TEST_F(LayeredGraphTest, ProcessingFiltersComeInTheirOrder) {
    TimelineClip clip = videoClip("a.mp4", 0, 1, 3);
    clip.motion = {.motionBlur = true,
                   .motionInterpolation = true,
                   .panningBlurIntensity = 0.5,
                   .speed = 2,
                   .reverse = true};
    clip.colorGrade = {.saturation = 1.2, .temperature = 1, .vignette = 0.5, .lutId = "mono"};
    clip.effects.sharpness = 0.4;
    clip.effects.chromaKey.enabled = true;
    clip.animation.type = ClipAnimationType::kenBurnsIn;
    EXPECT_THAT(
        graph(timelineJob({clip}, 1080, 1920, 30)),
        HasSubstr("[0:v]trim=start=1:duration=2,setsar=1,fps=30,reverse,minterpolate=fps=30:"
                  "mi_mode=mci:mc_mode=obmc:me_mode=bidir:search_param=24:scd=fdiff,"
                  "tmix=frames=3:weights='1 2 1',avgblur=sizeX=11:sizeY=1,"
                  "eq=brightness=0:saturation=1.2:contrast=1:gamma=1,"
                  "colortemperature=temperature=10000,vignette=angle=0.8,"
                  "lut3d='/luts/mono.cube',unsharp=5:5:0.4:5:5:0,"
                  "chromakey=0x00FF00:0.18:0.08,split=2[kenburns0][kenburnsbase0];"));
    // The division by the speed comes after the Ken Burns overlay, so the filters above still see
    // the clip at its source length.
    EXPECT_THAT(graph(timelineJob({clip}, 1080, 1920, 30)),
                HasSubstr("overlay=x=(W-w)/2:y=(H-h)/2,setpts=(PTS-STARTPTS)/2+0/TB,"));
}

// Offsets are shares of half the canvas: x 0.5 on 1000 pixels gives 500 * 0.5 = 250, and y -1 on
// 2000 pixels gives -1000. So 1 moves the clip's centre to the canvas edge. A negative offset is
// written as "+-1000", which ffmpeg's expressions accept.
TEST_F(LayeredGraphTest, TransformPlacesAndScalesTheClip) {
    TimelineClip clip = videoClip("a.mp4", 0, 0, 2);
    clip.transform = {.x = 0.5, .y = -1, .scale = 0.75, .opacity = 0.4};
    const std::string text = graph(timelineJob({clip}, 1000, 2000, 30));
    EXPECT_THAT(text, HasSubstr("scale=iw*0.75:ih*0.75:flags=lanczos,format=rgba,"
                                "colorchannelmixer=aa=0.4[clipv0];[base0][clipv0]overlay="
                                "x=(1000-w)/2+250:y=(2000-h)/2+-1000:"));
}

// Each clip is split in two: one copy fills the canvas, is cropped and blurred and goes down
// first, the other is placed over it. The extra step gets a label of its own, base0 to base0b to
// base1, so the chain of bases stays unbroken for the next clip. Both copies share one time
// window; a different one would leave the blur standing without its clip.
TEST_F(LayeredGraphTest, BlurredBackgroundLaysABlurredCopyUnderEachClip) {
    const auto job = timelineJob({videoClip("a.mp4", 0, 0, 2), videoClip("b.mp4", 2, 0, 2, 1)},
                                 1080, 1920, 60, true);
    const std::string text = graph(job);
    EXPECT_THAT(text, HasSubstr("setpts=(PTS-STARTPTS)/1+0/TB,split=2[clipbgsrc0][clipfgsrc0];"
                                "[clipbgsrc0]scale=1080:1920:force_original_aspect_ratio=increase:"
                                "flags=lanczos,crop=1080:1920,gblur=sigma=28:steps=2,format=rgba,"
                                "colorchannelmixer=aa=0.72[clipbg0];[base0][clipbg0]overlay=0:0:"
                                "enable='between(t,0,2)':eof_action=pass:shortest=0[base0b];"
                                "[clipfgsrc0]scale=iw*1:ih*1:flags=lanczos,format=rgba,"
                                "colorchannelmixer=aa=1[clipv0];[base0b][clipv0]overlay="));
    EXPECT_THAT(text, HasSubstr("[base1][clipbg1]overlay=0:0:enable='between(t,2,4)'"
                                ":eof_action=pass:shortest=0[base1b];"));
    EXPECT_THAT(text, HasSubstr("[base1b][clipv1]overlay="));
    EXPECT_THAT(text, HasSubstr("[base2]fps=60,format=yuv420p[v]"));
}

// Clip A (0-4 s) then clip B with a dissolve of 0.5 s, B on the lower track.
TEST_F(LayeredGraphTest, AnAdjacentFollowerHoldsTheOutgoingClipAndIsDrawnOverIt) {
    struct Case {
        double bStart;
        bool adjacent;
    };
    // The gap at which two clips still count as neighbours is the same as for the concat merge:
    // 0.05 s either way passes, 0.1 s does not.
    for (const Case c : {Case{4, true}, Case{4.05, true}, Case{3.95, true}, Case{4.1, false}}) {
        const TimelineClip a = videoClip("a.mp4", 0, 0, 4, 1);
        const TimelineClip b = with(videoClip("b.mp4", c.bStart, 0, 2, 0), T::dissolve, 0.5);
        const std::string text = graph(timelineJob({a, b}));
        SCOPED_TRACE(c.bStart);
        // The hold runs from A's own end, 4 + 0.5 = 4.5, even when B starts at 3.95 or 4.05.
        const std::string aWindow = c.adjacent ? "between(t,0,4.5)" : "between(t,0,4)";
        EXPECT_THAT(text, HasSubstr("[0:v]trim=start=0:duration=4,"));
        EXPECT_THAT(text, HasSubstr(aWindow));
        // B fades in with alpha from its start either way.
        EXPECT_THAT(text, HasSubstr("format=rgba,fade=t=in:st=" + FilterSnippets::number(c.bStart) +
                                    ":d=0.5:alpha=1,colorchannelmixer"));
        // A is on track 1 and B on track 0, so by tracks alone B would be drawn first and A would
        // cover its fade. The blend therefore has to turn the order round.
        const bool aFirst = at(text, "[0:v]") < at(text, "[1:v]");
        EXPECT_EQ(aFirst, c.adjacent) << "the lower track is drawn first unless B blends over A";
        // Without a known source length the hold is A's last frame, frozen.
        EXPECT_EQ(text.find("tpad=stop_mode=clone:stop_duration=0.5") != std::string::npos,
                  c.adjacent);
    }
}

// The hold lasts 0.5 s on the timeline, which is 0.5 times the speed in source seconds. At double
// speed that is 1 s, so A reads 4 + 1 = 5 s. With a source of 5.2 s and an out-point at 5, only
// 0.2 s can be read and the remaining 0.3 s are frozen. Reversed from an in-point of 0.2, the read
// starts at 0, lasts 4.2 s and again leaves 0.3 s to freeze.
TEST_F(LayeredGraphTest, HoldUsesFootagePastTheOutPointOrFreezesTheLastFrame) {
    struct Case {
        const char* name;
        std::optional<double> sourceSeconds;
        double speed;
        bool reverse;
        double trimStart;
        std::string trim;  // what A reads
        std::string pad;   // "" for no tpad
    };
    const Case cases[] = {
        {"footage after the out-point", 7, 1, false, 1, "trim=start=1:duration=4.5,", ""},
        {"footage at double speed", 7, 2, false, 1, "trim=start=1:duration=5,", ""},
        {"only 0.2 s of footage left", 5.2, 1, false, 1, "trim=start=1:duration=4.2,", "0.3"},
        {"source length unknown", std::nullopt, 1, false, 1, "trim=start=1:duration=4,", "0.5"},
        // Played backwards, the hold continues into what lies before the in-point.
        {"reversed", 7, 1, true, 1, "trim=start=0.5:duration=4.5,", ""},
        {"reversed from the start", 7, 1, true, 0.2, "trim=start=0:duration=4.2,", "0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimelineClip a = videoClip("a.mp4", 0, c.trimStart, c.trimStart + 4);
        a.sourceDurationSeconds = c.sourceSeconds;
        a.motion.speed = c.speed;
        a.motion.reverse = c.reverse;
        // A always takes 4 source seconds, so at speed 2 it ends at 2 s and B must start there to
        // count as its neighbour.
        const double aEnd = 4 / c.speed;
        const TimelineClip b = with(videoClip("b.mp4", aEnd, 0, 2), T::slideLeft, 0.5);
        const std::string text = graph(timelineJob({a, b}));
        EXPECT_THAT(text, HasSubstr("[0:v]" + c.trim));
        if (c.pad.empty()) {
            EXPECT_THAT(text, Not(HasSubstr("tpad")));
        } else {
            EXPECT_THAT(text, HasSubstr("tpad=stop_mode=clone:stop_duration=" + c.pad + ",setpts"));
        }
        // The window grows by the full hold whether real footage or a frozen frame fills it.
        EXPECT_THAT(text, HasSubstr("between(t,0," + FilterSnippets::number(aEnd + 0.5) + ")"));
    }
}

TEST_F(LayeredGraphTest, EachTransitionEntersAsDocumented) {
    const std::string fade = ",fade=t=in:st=2:d=0.5:alpha=1";
    const std::string p = "(max(0\\,min(1\\,(t-2)/0.5)))";
    const std::string r = "(1-" + p + "*" + p + "*(3-2*" + p + "))";
    const std::string x = "(1080-w)/2+0";
    const std::string y = "(1920-h)/2+0";
    // Starts at 1.25 times the size and shrinks to 1 within 0.5 s; the zoom out starts at 0.8 and
    // grows to 1.
    const std::string zoomIn = "(1+0.25*max(0\\,1-(t-2)/0.5))";
    const std::string zoomOut = "(1+-0.2*max(0\\,1-(t-2)/0.5))";
    struct Case {
        T transition;
        std::string filters;  // between "format=rgba" and "[clipv1]"
        std::string overlayX;
        std::string overlayY;
    };
    // Vignettes and fades to black work on the picture and leave its alpha alone.
    const auto keepingAlpha = [](const std::string& filter) {
        return ",split=2[clipin1picture][clipin1alpha];[clipin1alpha]alphaextract[clipin1mask];"
               "[clipin1picture]" +
               filter + "[clipin1done];[clipin1done][clipin1mask]alphamerge";
    };
    // The fade through black lasts 0.25 s here, half of the 0.5 s set, because the outgoing clip
    // uses the other half to darken. Slides, wipes and the whip pan share one movement and differ
    // only in direction.
    const Case cases[] = {
        {T::cut, "", x, y},
        {T::dissolve, fade, x, y},
        {T::fadeThroughBlack, keepingAlpha("fade=t=in:st=2:d=0.25"), x, y},
        {T::slideLeft, "", "(" + x + ")+" + r + "*1080", y},
        {T::wipeLeft, "", "(" + x + ")+" + r + "*1080", y},
        {T::whipPan, "", "(" + x + ")+" + r + "*1080", y},
        {T::slideRight, "", "(" + x + ")-" + r + "*1080", y},
        {T::wipeRight, "", "(" + x + ")-" + r + "*1080", y},
        {T::slideUp, "", x, "(" + y + ")+" + r + "*1920"},
        {T::wipeUp, "", x, "(" + y + ")+" + r + "*1920"},
        {T::slideDown, "", x, "(" + y + ")-" + r + "*1920"},
        {T::wipeDown, "", x, "(" + y + ")-" + r + "*1920"},
        // The zoom changes the frame size per frame, so it goes after the
        // filters that need a fixed size, right before the overlay.
        {T::zoomIn,
         fade + ",colorchannelmixer=aa=1,scale=w=iw*" + zoomIn + ":h=ih*" + zoomIn + ":eval=frame",
         x, y},
        {T::zoomOut,
         fade + ",colorchannelmixer=aa=1,scale=w=iw*" + zoomOut + ":h=ih*" + zoomOut +
             ":eval=frame",
         x, y},
        {T::circleOpen, keepingAlpha("vignette=angle='(PI/2)*max(0\\,1-(t-2)/0.5)':eval=frame"), x,
         y},
        {T::circleClose, fade, x, y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.transition)));
        const TimelineClip a = videoClip("a.mp4", 0, 0, 2);
        // On its own track, so that a cut is not merged as a plain sequence.
        const TimelineClip b = with(videoClip("b.mp4", 2, 0, 3, 1), c.transition, 0.5);
        const std::string text = graph(timelineJob({a, b}));
        // The zoom rows already contain the opacity filter, since their scale comes after it;
        // adding it again would look for it twice.
        const std::string tail = c.transition == T::zoomIn || c.transition == T::zoomOut
                                     ? c.filters
                                     : c.filters + ",colorchannelmixer=aa=1";
        EXPECT_THAT(text, HasSubstr("[1:v]trim=start=0:duration=3,setsar=1,fps=60,"));
        EXPECT_THAT(text, HasSubstr("scale=iw*1:ih*1:flags=lanczos,format=rgba" + tail +
                                    "[clipv1];[base1][clipv1]overlay=x=" + c.overlayX +
                                    ":y=" + c.overlayY + ":enable='between(t,2,5)'"));
    }
}

// With no clip before it there is nothing to blend from, so neither filters nor overlay offsets
// may appear. The loop goes through the whole name table by index, so a newly added transition is
// covered without a change here, provided the enum values keep matching the table's positions.
TEST_F(LayeredGraphTest, AClipAtTheStartNeverTransitionsIn) {
    for (std::size_t i = 0; i < EnumNames<T>::values.size(); ++i) {
        const auto transition = static_cast<T>(i);
        SCOPED_TRACE(std::string(enumName(transition)));
        const std::string text =
            graph(timelineJob({with(videoClip("a.mp4", 0, 0, 2), transition, 0.5)}));
        EXPECT_THAT(text, HasSubstr("format=rgba,colorchannelmixer=aa=1[clipv0];[base0][clipv0]"
                                    "overlay=x=(1080-w)/2+0:y=(1920-h)/2+0:enable="));
    }
}

// The transition lasts 1 s and A sits on the upper track, so the drawing order shows whether the
// pair is treated as a blend.
TEST_F(LayeredGraphTest, OutgoingClipDarkensOrClosesForItsFollower) {
    const TimelineClip a = videoClip("a.mp4", 0, 0, 4, 1);
    const auto text = [&](T transition) {
        return graph(timelineJob({a, with(videoClip("b.mp4", 4, 0, 2, 0), transition, 1)}));
    };

    // Fade through black: no hold, no change of drawing order, A darkens in the first half.
    const std::string black = text(T::fadeThroughBlack);
    EXPECT_THAT(black, HasSubstr("format=rgba,split=2[clipout1picture][clipout1alpha];"
                                 "[clipout1alpha]alphaextract[clipout1mask];[clipout1picture]"
                                 "fade=t=out:st=3.5:d=0.5[clipout1done];[clipout1done]"
                                 "[clipout1mask]alphamerge,colorchannelmixer=aa=1[clipv1]"));
    EXPECT_THAT(black, HasSubstr("between(t,0,4)"));
    EXPECT_LT(at(black, "[1:v]"), at(black, "[0:v]"));  // B's lower track first

    // Circle close: A is held under B and closes into a circle, keeping its alpha.
    const std::string close = text(T::circleClose);
    EXPECT_THAT(close, HasSubstr("format=rgba,split=2[clipout0picture][clipout0alpha];"
                                 "[clipout0alpha]alphaextract[clipout0mask];[clipout0picture]"
                                 "vignette=angle='(PI/2)*min(1\\,max(0\\,(t-4)/1))':eval=frame"
                                 "[clipout0done];[clipout0done][clipout0mask]alphamerge,"
                                 "colorchannelmixer=aa=1[clipv0]"));
    EXPECT_THAT(close, HasSubstr("between(t,0,5)"));
    EXPECT_LT(at(close, "[0:v]"), at(close, "[1:v]"));
}

// The video is listed between the two texts, yet both follow the last clip overlay. Among
// themselves the texts go by track, so "lower" on track 0 comes before "upper" on track 3,
// whatever their list order. Each text moves the picture on to a new basetext label, and the
// closing filters must read the last one.
TEST_F(LayeredGraphTest, TextsAreDrawnOverEveryClipInDrawingOrder) {
    const auto job = timelineJob(
        {textClip("upper", 1, 2, 3), videoClip("a.mp4", 0, 0, 4), textClip("lower", 0.5, 1, 0)});
    const std::string text = graph(job);
    EXPECT_THAT(text, HasSubstr("[base1]drawtext=text='lower'"));
    EXPECT_THAT(text, HasSubstr(":enable='between(t,0.5,1.5)'[basetext1];[basetext1]drawtext="
                                "text='upper'"));
    EXPECT_THAT(text, HasSubstr(":enable='between(t,1,3)'[basetext2];[basetext2]fps=60,"
                                "format=yuv420p[v]"));
    // Present with drawTextAlign switched on, as the fixture does.
    EXPECT_THAT(text, HasSubstr(":text_align=C:"));
}

// The late clip reads 6 source seconds at speed 3 and so lasts 2 s. Its fade-out therefore starts
// at 2 - 1 = 1, counted within the clip, because the delay of 1500 ms is added after the fades.
// The speed is written as two atempo steps, 2 * 1.5 = 3. The early clip is mixed first but keeps
// its input number 2 from the project order.
TEST_F(LayeredGraphTest, AudioClipsAreTrimmedShapedDelayedAndMixedToThePictureLength) {
    TimelineClip late = audioClip("late.wav", 1.5, 0.5, 6.5);
    late.motion.speed = 3;
    late.motion.reverse = true;
    late.volume = 0.8;
    late.audio = {.fadeInSeconds = 0.5, .fadeOutSeconds = 1};
    const auto job =
        timelineJob({late, videoClip("a.mp4", 0, 0, 6), audioClip("early.wav", 0, 1, 3)});
    const std::string text = graph(job);
    // With normalize=0 amix does not turn the clips down for being mixed. The sound would end at
    // 3.5 s, so apad stretches it to the 6 s of the picture and atrim caps it there.
    EXPECT_THAT(text,
                HasSubstr("[base1]fps=60,format=yuv420p[v];"
                          "[2:a]atrim=start=1:duration=2,asetpts=PTS-STARTPTS,"
                          "aresample=async=1:first_pts=0,aformat=sample_fmts=fltp:"
                          "sample_rates=48000:channel_layouts=stereo,volume=1,adelay=0:all=1"
                          "[clipa0];"
                          "[0:a]atrim=start=0.5:duration=6,asetpts=PTS-STARTPTS,"
                          "aresample=async=1:first_pts=0,aformat=sample_fmts=fltp:"
                          "sample_rates=48000:channel_layouts=stereo,areverse,asetpts=PTS-STARTPTS,"
                          "atempo=2,atempo=1.5,volume=0.8,afade=t=in:st=0:d=0.5,"
                          "afade=t=out:st=1:d=1,adelay=1500:all=1[clipa1];"
                          "[clipa0][clipa1]amix=inputs=2:duration=longest:dropout_transition=0:"
                          "normalize=0,apad=whole_dur=6,atrim=duration=6[a]"));
    const auto arguments = builder.build(job);
    const auto graphAt = std::find(arguments.begin(), arguments.end(), text);
    // Has to stop the test, since the next check starts one past this position.
    ASSERT_NE(graphAt, arguments.end());
    EXPECT_THAT(
        std::vector<std::string>(graphAt + 1, arguments.end()),
        ElementsAre("-map", "[v]", "-map", "[a]", "-c:v", "libx264", "-preset", "medium", "-crf",
                    "18", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-movflags",
                    "+faststart", "-shortest", "-progress", "pipe:1", "out.mp4"));
}

}  // namespace
}  // namespace orvella
