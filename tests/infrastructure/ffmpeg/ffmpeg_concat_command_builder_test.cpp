// The sequential check that hands plain back-to-back timelines to the concat
// merge, and the merge's arguments and graph.

#include "infrastructure/ffmpeg/ffmpeg_concat_command_builder.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_command_builder.h"
#include "timeline_test_clips.h"

namespace orvella {
namespace {

using test::audioClip;
using test::textClip;
using test::timelineJob;
using test::videoClip;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Labels = FfmpegConcatCommandBuilder::InputLabels;

// Clip b starts at 8 s, exactly where the 8 s of a end, so the pair merges as it stands. Nearly
// each other case changes one thing about that pair, so a failing name points at the condition
// that moved. Near pairs of cases mark the tolerances: 0.05 s of gap or overlap passes while 0.1 s
// does not, and speed 1.0005 counts as normal while 1.002 does not.
TEST(SequentialConcatCheckTest, OnlyPlainClipsEndToEndOnOneTrackAreMerged) {
    const TimelineClip a = videoClip("a.mp4", 0, 0, 8);
    const TimelineClip b = videoClip("b.mp4", 8, 0, 8);
    // Works on a copy of b, so a change made for one case cannot leak into the next.
    const auto changed = [&](auto change) {
        TimelineClip clip = b;
        change(clip);
        return clip;
    };
    struct Case {
        const char* name;
        TimelineClipList clips;
        bool blur;
        bool merged;
    };
    TimelineClip lutOff = b;
    // A LUT id blocks the merge even at intensity 0. The chroma key below behaves differently: its
    // colour may differ from the default as long as the key itself is off.
    lutOff.colorGrade.lutId = "mono";
    lutOff.colorGrade.lutIntensity = 0;
    TimelineClip keyOff = b;
    keyOff.effects.chromaKey.colorHex = "0000FF";
    // Enabled, this clip would break two rules at once, being on track 1 and far behind the end of
    // b at 16 s. The merge still goes ahead because disabled clips are dropped before the check
    // looks at tracks and gaps.
    TimelineClip disabledLater = videoClip("c.mp4", 30, 0, 2, 1);
    disabledLater.enabled = false;
    const Case cases[] = {
        {"two untouched clips", {a, b}, false, true},
        {"in any list order", {b, a}, false, true},
        {"blurred background", {a, b}, true, false},
        {"with an audio clip", {a, b, audioClip("song.wav", 0, 0, 4)}, false, false},
        {"with a text clip", {a, b, textClip("Hi", 0, 1)}, false, false},
        {"third clip on track 1", {a, b, videoClip("c.mp4", 16, 0, 2, 1)}, false, false},
        {"a disabled clip elsewhere", {a, b, disabledLater}, false, true},
        {"speed 1.002", {a, changed([](auto& c) { c.motion.speed = 1.002; })}, false, false},
        {"speed 1.0005", {a, changed([](auto& c) { c.motion.speed = 1.0005; })}, false, true},
        {"gap of 0.05 s",
         {a, changed([](auto& c) { c.timelineStartSeconds = 8.05; })},
         false,
         true},
        {"overlap of 0.05 s",
         {a, changed([](auto& c) { c.timelineStartSeconds = 7.95; })},
         false,
         true},
        {"gap of 0.1 s", {a, changed([](auto& c) { c.timelineStartSeconds = 8.1; })}, false, false},
        {"single clip", {a}, false, false},
        {"first clip at 0.5 s", {videoClip("a.mp4", 0.5, 0, 7.5), b}, false, false},
        {"a transition", {a, test::with(b, TimelineTransition::dissolve, 0.5)}, false, false},
        {"a fade through black",
         {a, test::with(b, TimelineTransition::fadeThroughBlack, 0.5)},
         false,
         false},
        {"a moved clip", {a, changed([](auto& c) { c.transform.x = 0.1; })}, false, false},
        {"a graded clip", {a, changed([](auto& c) { c.colorGrade.contrast = 1.1; })}, false, false},
        {"a sharpened clip",
         {a, changed([](auto& c) { c.effects.sharpness = 0.2; })},
         false,
         false},
        {"an audio fade", {a, changed([](auto& c) { c.audio.fadeInSeconds = 0.5; })}, false, false},
        {"Ken Burns",
         {a, changed([](auto& c) { c.animation.type = ClipAnimationType::kenBurnsIn; })},
         false,
         false},
        {"a text record on a video",
         {a, changed([](auto& c) { c.text = TextSpec{}; })},
         false,
         false},
        {"LUT id set at intensity 0", {a, lutOff}, false, false},
        {"key colour changed but key off", {a, keyOff}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Canvas and frame rate stay fixed, so the clips and the blur flag alone decide the
        // result.
        const auto job = timelineJob(c.clips, 1080, 1920, 60, c.blur);
        EXPECT_EQ(FfmpegManualTimelineCommandBuilder::sequentialConcatJob(job).has_value(),
                  c.merged);
    }
}

// The clips are handed over in reverse. Clip a plays source seconds 1 to 4 from 0, so it ends at
// 3, where b starts; they are back to back only when the length is taken from the trim range and
// not from the out-point.
TEST(SequentialConcatCheckTest, MergeJobTakesClipsInStartOrderAndTheProjectCanvas) {
    TimelineClip b = videoClip("b.mp4", 3, 2, 5);
    b.hasAudio = true;
    const auto job = timelineJob({b, videoClip("a.mp4", 0, 1, 4)}, 720, 1280, 30, false, "out.mp4");
    const auto merge = FfmpegManualTimelineCommandBuilder::sequentialConcatJob(job);
    ASSERT_TRUE(merge);
    // An input carries the path, the sound flag and the trim range in source seconds. The timeline
    // start is not passed on, so the order of the list is what keeps a before b.
    EXPECT_THAT(merge->inputs, ElementsAre(ConcatMergeInput{"a.mp4", false, 1, 4},
                                           ConcatMergeInput{"b.mp4", true, 2, 5}));
    EXPECT_EQ(merge->outputPath, "out.mp4");
    const RenderPreset& preset = merge->preset;
    EXPECT_EQ(preset.id, "gameplay_short_v1");
    // Size and frame rate come from the project. The foreground height has to equal the canvas
    // height of 1280, so that the picture is fitted into the full frame.
    EXPECT_EQ(preset.composition.width, 720);
    EXPECT_EQ(preset.composition.height, 1280);
    EXPECT_EQ(preset.composition.foregroundHeight, 1280);
    EXPECT_EQ(preset.exportSettings.frameRate, 30);
    EXPECT_EQ(preset.exportSettings.crf, 18);
    EXPECT_EQ(preset.exportSettings.videoCodec, "libx264");
    EXPECT_EQ(preset.exportSettings.encoderPreset, "medium");
    EXPECT_EQ(preset.exportSettings.audioBitrate, "192k");

    // The timeline builder hands the job over whole.
    test::OneFontFile fonts;
    const FfmpegManualTimelineCommandBuilder builder("/luts", fonts, {});
    // Comparing both outputs proves that the layered path is skipped entirely for such a job, for
    // the arguments as well as for the graph.
    EXPECT_EQ(builder.build(job), FfmpegConcatCommandBuilder::build(*merge));
    EXPECT_EQ(builder.buildFilterGraph(job), FfmpegConcatCommandBuilder::buildFilterGraph(*merge));
}

// The three segments last 2, 1.5 and 1 seconds, and two of them start past 0, so mixing up start,
// end and duration shows in the expected text. The silent input sits in the middle to shift the
// numbering of the one after it.
ConcatMergeJob threeInputs() {
    ConcatMergeJob job;
    job.inputs = {{"a.mp4", true, 0, 2}, {"b.mp4", false, 1, 2.5}, {"c.mp4", true, 3, 4}};
    job.outputPath = "out.mp4";
    job.preset = RenderPreset::gameplayShort().copyWith({
        .composition = ShortsCompositionSpec{}.copyWith({.width = 720, .height = 1280}),
        .exportSettings = ExportSettings{}.copyWith({.crf = 18, .frameRate = 30}),
    });
    return job;
}

// Labels hold the ffmpeg input numbers for picture and sound. The silence for b is an input of its
// own, number 2, so c moves from 2 to 3; using the list position as the input number would read
// the wrong stream.
TEST(FfmpegConcatCommandBuilderTest, InputsWithoutSoundGetAGeneratedSilenceOfTheirLength) {
    const ConcatMergeJob job = threeInputs();
    EXPECT_THAT(FfmpegConcatCommandBuilder::inputLabels(job),
                ElementsAre(Labels{0, 0}, Labels{1, 2}, Labels{3, 3}));
    // The limit of 1.5 s is 2.5 minus 1. It must stand before the -i of the silence, because
    // ffmpeg applies input options to the next input; anullsrc would otherwise run without end.
    EXPECT_THAT(
        FfmpegConcatCommandBuilder::build(job),
        ElementsAre("-y", "-hide_banner", "-nostats", "-i", "a.mp4", "-i", "b.mp4", "-f", "lavfi",
                    "-t", "1.5", "-i", "anullsrc=channel_layout=stereo:sample_rate=48000", "-i",
                    "c.mp4", "-filter_complex", FfmpegConcatCommandBuilder::buildFilterGraph(job),
                    "-map", "[outv]", "-map", "[outa]", "-c:v", "libx264", "-preset", "medium",
                    "-crf", "18", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-movflags",
                    "+faststart", "-progress", "pipe:1", "out.mp4"));
}

// The concat filter needs segments of equal size, rate and format, hence the same fitting chain on
// each one. The silence [2:a] has no atrim, since its input is already cut to 1.5 s. Padding the
// sound to the segment length keeps a short audio stream from pulling later segments out of sync.
TEST(FfmpegConcatCommandBuilderTest, GraphNormalisesEverySegmentThenConcatenates) {
    const std::string audioTail =
        "asetpts=PTS-STARTPTS,aresample=async=1:first_pts=0,aformat=sample_fmts=fltp:"
        "sample_rates=48000:channel_layouts=stereo,apad=whole_dur=";
    const std::string fit =
        ",scale=720:1280:force_original_aspect_ratio=decrease:flags=lanczos,pad=720:1280:"
        "(ow-iw)/2:(oh-ih)/2:color=black,setsar=1,fps=30,format=yuv420p,setpts=PTS-STARTPTS";
    EXPECT_EQ(FfmpegConcatCommandBuilder::buildFilterGraph(threeInputs()),
              "[0:v]trim=start=0:duration=2" + fit + "[v0];[0:a]atrim=start=0:duration=2," +
                  audioTail + "2[a0];[1:v]trim=start=1:duration=1.5" + fit + "[v1];[2:a]" +
                  audioTail + "1.5[a1];[3:v]trim=start=3:duration=1" + fit +
                  "[v2];[3:a]atrim=start=3:duration=1," + audioTail +
                  "1[a2];[v0][a0][v1][a1][v2][a2]concat=n=3:v=1:a=1[outv][outa]");
}

// A leading dash would make ffmpeg take a file name for an option, for the output as well as for
// inputs. Quotes, brackets and backslashes stay as they are because each path is an argument of
// its own and no shell parses it.
TEST(FfmpegConcatCommandBuilderTest, PathsReachFfmpegAsFiles) {
    ConcatMergeJob job = threeInputs();
    job.inputs[0].path = "-starts with a dash.mp4";
    job.inputs[1].path = "it's \"odd\"; [1], 50%, a\\b, \xF0\x9F\x8E\xAC.mp4";
    job.outputPath = "-out.mp4";
    const auto arguments = FfmpegConcatCommandBuilder::build(job);
    // Index 4 follows the three global options and the first -i; index 6 is the path after the
    // second -i.
    EXPECT_EQ(arguments[4], "./-starts with a dash.mp4");
    EXPECT_EQ(arguments[6], job.inputs[1].path);
    EXPECT_EQ(arguments.back(), "./-out.mp4");
    // The graph names inputs by number, so odd characters in a path need no filter escaping here.
    EXPECT_THAT(FfmpegConcatCommandBuilder::buildFilterGraph(job), Not(HasSubstr("odd")));
}

}  // namespace
}  // namespace orvella
