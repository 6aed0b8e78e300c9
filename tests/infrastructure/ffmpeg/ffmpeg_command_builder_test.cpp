// The Auto Render composition: arguments, graph and the audio choices.

#include "infrastructure/ffmpeg/ffmpeg_command_builder.h"

#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvella {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The starting point of the tests: no trims, no overlay audio and source volume 1. Each test
// changes only what it is about, so kDefaultGraph can serve as the unchanged beginning of the
// expected graphs.
ShortsRenderJob defaultJob() {
    return {.asset = {"in.mp4"}, .outputPath = "out.mp4", .preset = RenderPreset::gameplayShort()};
}

// The input is split in two: one copy fills the 1080x1920 canvas and is blurred, the other becomes
// a 1080x608 band laid over it. The band is centred vertically, (1920 - 608) / 2 = 656. Audio
// chains, where needed, follow after a semicolon.
const std::string kDefaultGraph =
    "[0:v]split=2[bgsrc][fgsrc];[bgsrc]scale=1080:1920:force_original_aspect_ratio=increase:"
    "flags=lanczos,crop=1080:1920,gblur=sigma=34:steps=3,eq=brightness=-0.04:saturation=1.24,"
    "setsar=1[bg];[fgsrc]scale=1080:608:force_original_aspect_ratio=increase:flags=lanczos,"
    "crop=1080:608,eq=contrast=1.18:saturation=1.38:gamma=1.03,unsharp=5:5:0.55:3:3:0.275,"
    "setsar=1[fg];[bg][fg]overlay=(W-w)/2:656,fps=60,setsar=1,format=yuv420p[v]";

// The question mark in "0:a?" makes the sound optional, so a source without an audio stream still
// renders. The order is compared in full because ffmpeg applies options to the file named after
// them.
TEST(FfmpegCommandBuilderTest, DefaultPresetGivesTheDocumentedGraphAndArguments) {
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(defaultJob()), kDefaultGraph);
    EXPECT_THAT(
        FfmpegCommandBuilder::build(defaultJob()),
        ElementsAre("-y", "-hide_banner", "-nostats", "-i", "in.mp4", "-filter_complex",
                    kDefaultGraph, "-map", "[v]", "-map", "0:a?", "-c:v", "libx264", "-preset",
                    "medium", "-crf", "16", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k",
                    "-movflags", "+faststart", "-shortest", "-progress", "pipe:1", "out.mp4"));
}

TEST(FfmpegCommandBuilderTest, TrimsSeekTheInputAndLimitTheOutput) {
    ShortsRenderJob job = defaultJob();
    job.trimStartSeconds = 5;
    job.trimEndSeconds = 20;
    const auto arguments = FfmpegCommandBuilder::build(job);
    // The nine arguments are three global flags and three pairs. Since -ss stands before -i, the
    // output's clock starts at the seek point, so -t carries a length, 20 - 5 = 15, and not the
    // end position.
    EXPECT_THAT(
        std::vector<std::string>(arguments.begin(), arguments.begin() + 9),
        ElementsAre("-y", "-hide_banner", "-nostats", "-ss", "5", "-i", "in.mp4", "-t", "15"));
    job.trimStartSeconds = 0;
    job.trimEndSeconds = 2.5;
    // A start of 0 writes no -ss at all, which moves -i up to index 3.
    const auto untrimmedStart = FfmpegCommandBuilder::build(job);
    EXPECT_THAT(std::vector<std::string>(untrimmedStart.begin() + 3, untrimmedStart.begin() + 7),
                ElementsAre("-i", "in.mp4", "-t", "2.5"));
}

TEST(FfmpegCommandBuilderTest, SourceVolumeGoesToTheAudioFilterOrIntoTheMix) {
    ShortsRenderJob job = defaultJob();
    job.sourceAudioVolume = 0.5;
    auto arguments = FfmpegCommandBuilder::build(job);
    // With the source as the only sound, its volume is a plain -filter:a on the mapped stream.
    auto filter = std::find(arguments.begin(), arguments.end(), "-filter:a");
    ASSERT_NE(filter, arguments.end());
    EXPECT_EQ(*(filter + 1), "volume=0.5");

    job.overlayAudioPath = "  song.mp3 ";
    job.overlayAudioVolume = 1.5;
    arguments = FfmpegCommandBuilder::build(job);
    // Once the sound comes out of the filter graph as [a], the volume has to sit inside that
    // graph: ffmpeg does not accept a simple filter on a stream fed by a complex one.
    EXPECT_EQ(std::find(arguments.begin(), arguments.end(), "-filter:a"), arguments.end());
    EXPECT_THAT(std::vector<std::string>(arguments.begin() + 3, arguments.begin() + 7),
                ElementsAre("-i", "in.mp4", "-i", "song.mp3"));
    EXPECT_THAT(arguments, testing::Contains("[a]"));
    // normalize=0 keeps amix from scaling its inputs down, so the chosen volumes 0.5 and 1.5 hold
    // in the mix.
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job),
              kDefaultGraph +
                  ";[0:a]volume=0.5[srca];[1:a]volume=1.5[overa];[srca][overa]amix=inputs=2:"
                  "duration=longest:dropout_transition=0:normalize=0[a]");

    // At volume 0 the source sound is left out of the graph instead of being mixed in silently, so
    // the overlay needs no amix.
    job.sourceAudioVolume = 0;
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job), kDefaultGraph + ";[1:a]volume=1.5[a]");

    // The source volume is still 0 here, yet the graph gains no audio chain and the source's sound
    // stays mapped.
    job.overlayAudioPath = "   ";  // blank: no uploaded audio
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job), kDefaultGraph);
    EXPECT_THAT(FfmpegCommandBuilder::build(job), testing::Contains("0:a?"));
}

TEST(FfmpegCommandBuilderTest, WhatTheProbeFoundBoundsTheMixAndSkipsAMissingSound) {
    ShortsRenderJob job = defaultJob();
    job.overlayAudioPath = "song.mp3";
    const MediaMetadata silent{.durationSeconds = 8, .hasAudio = false};
    const MediaMetadata withSound{.durationSeconds = 8, .hasAudio = true};
    const MediaMetadata unknownLength{.hasAudio = true};
    const std::string mix =
        ";[0:a]volume=1[srca];[1:a]volume=1[overa];[srca][overa]amix=inputs=2:"
        "duration=longest:dropout_transition=0:normalize=0";
    // A graph input such as [0:a] cannot be optional, so it must not be named for a source known
    // to be silent. apad lengthens a short song and atrim cuts a long one, which together give
    // exactly 8 s.
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job, silent),
              kDefaultGraph + ";[1:a]volume=1,apad=whole_dur=8,atrim=duration=8[a]");
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job, withSound),
              kDefaultGraph + mix + ",apad=whole_dur=8,atrim=duration=8[a]");
    // With neither a probed length nor a trim end there is nothing to bound the mix to, so it ends
    // with its longest input.
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job, unknownLength),
              kDefaultGraph + mix + "[a]");

    // The bound is what remains after the trim start: 8 - 1.5 = 6.5 s.
    job.trimStartSeconds = 1.5;
    EXPECT_THAT(FfmpegCommandBuilder::buildFilterGraph(job, withSound),
                HasSubstr("apad=whole_dur=6.5,atrim=duration=6.5[a]"));
    // The end minus the start, 4 - 1.5 = 2.5 s, is enough even though this probe gives no length.
    job.trimEndSeconds = 4;  // the trim wins over the probed length
    EXPECT_THAT(FfmpegCommandBuilder::buildFilterGraph(job, unknownLength),
                HasSubstr("apad=whole_dur=2.5,atrim=duration=2.5[a]"));
    job.trimEndSeconds.reset();
    // 8 - 9 would be negative, so the padding and cutting are dropped rather than given a negative
    // duration.
    job.trimStartSeconds = 9;  // past the probed end: nothing known
    EXPECT_THAT(FfmpegCommandBuilder::buildFilterGraph(job, withSound), Not(HasSubstr("apad")));
}

TEST(FfmpegCommandBuilderTest, TheSourcesOwnSoundIsBoundToThePictureWhenTheProbeTellsItsLength) {
    ShortsRenderJob job = defaultJob();
    job.sourceAudioVolume = 0.5;
    // The picture ends at 4 s although the file (its sound) lasts 6 s.
    const MediaMetadata longerSound{
        .durationSeconds = 6, .hasAudio = true, .videoDurationSeconds = 4};
    // The picture's 4 s are used instead of the file's 6 s. Bounding needs filters, so even a lone
    // source sound now runs through the graph and is mapped as [a], replacing both "0:a?" and
    // -filter:a.
    auto arguments = FfmpegCommandBuilder::build(job, longerSound);
    EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job, longerSound),
              kDefaultGraph + ";[0:a]volume=0.5,apad=whole_dur=4,atrim=duration=4[a]");
    EXPECT_THAT(arguments, testing::Contains("[a]"));
    EXPECT_THAT(arguments, Not(testing::Contains("0:a?")));
    EXPECT_THAT(arguments, Not(testing::Contains("-filter:a")));

    job.trimStartSeconds = 1;
    // The earlier of the two ends counts: 4 - 1 = 3 s, not 10 - 1 = 9 s.
    job.trimEndSeconds = 10;  // past the picture's end: the picture decides
    EXPECT_THAT(FfmpegCommandBuilder::buildFilterGraph(job, longerSound),
                HasSubstr("apad=whole_dur=3,atrim=duration=3[a]"));

    // Without a sound, or without a length, the sound is mapped as it is.
    const MediaMetadata silent{.durationSeconds = 6, .hasAudio = false, .videoDurationSeconds = 4};
    const MediaMetadata unknownLength{.hasAudio = true};
    // A trim end can supply a length by itself, as in the previous test, so it has to go before
    // the unknown-length case means anything.
    job.trimEndSeconds.reset();
    for (const auto& metadata : {silent, unknownLength}) {
        arguments = FfmpegCommandBuilder::build(job, metadata);
        EXPECT_EQ(FfmpegCommandBuilder::buildFilterGraph(job, metadata), kDefaultGraph);
        EXPECT_THAT(arguments, testing::Contains("0:a?"));
        EXPECT_THAT(arguments, testing::Contains("volume=0.5"));
    }
}

TEST(FfmpegCommandBuilderTest, ForegroundBandIsLimitedToTheCanvas) {
    struct Case {
        int foregroundHeight;
        std::string crop;
        std::string overlay;
    };
    // The height is kept within 1 and 1920, and the band is centred with the offset rounded: 0
    // becomes 1 and (1920 - 1) / 2 = 959.5 gives 960, 2500 becomes 1920 at offset 0, and 1000
    // gives (1920 - 1000) / 2 = 460.
    for (const Case& c : {Case{0, "crop=1080:1", "overlay=(W-w)/2:960,"},
                          Case{2500, "crop=1080:1920", "overlay=(W-w)/2:0,"},
                          Case{1920, "crop=1080:1920", "overlay=(W-w)/2:0,"},
                          Case{1000, "crop=1080:1000", "overlay=(W-w)/2:460,"}}) {
        SCOPED_TRACE(c.foregroundHeight);
        ShortsRenderJob job = defaultJob();
        job.preset = job.preset.copyWith({.composition = job.preset.composition.copyWith(
                                              {.foregroundHeight = c.foregroundHeight})});
        const std::string graph = FfmpegCommandBuilder::buildFilterGraph(job);
        // The background has a crop=1080:1920 of its own, followed by its blur. Including the eq
        // that comes next ties the match to the foreground; otherwise the two full-height cases
        // would pass whatever the band did.
        EXPECT_THAT(graph, HasSubstr(c.crop + ",eq=contrast"));
        EXPECT_THAT(graph, HasSubstr(c.overlay));
    }
}

TEST(FfmpegCommandBuilderTest, MotionSettingsShapeTheBackgroundAndForeground) {
    // Each string holds the filters expected at one place in the graph, with their trailing
    // commas. An empty string means that the neighbouring filters must touch.
    struct Case {
        ExportSettings::Changes changes;
        std::string background;  // between the background's crop and its gblur
        std::string foreground;  // between the foreground's crop and its eq
        std::string composed;    // between the overlay and setsar
    };
    const std::string fps = "fps=60,";
    // Normally one fps filter after the overlay sets the rate. With motion interpolation both
    // layers reach the rate before they are joined, the background by fps and the foreground by
    // minterpolate, so none follows the overlay. The last case combines everything and fixes the
    // background's order: rate, sideways blur, then frame mixing. sizeY=1 keeps the panning blur
    // horizontal.
    const Case cases[] = {
        {{}, "", "", fps},
        {{.panningBlurIntensity = 0.33}, "avgblur=sizeX=9:sizeY=1,", "", fps},
        {{.panningBlurIntensity = 2.0}, "avgblur=sizeX=21:sizeY=1,", "", fps},
        {{.motionBlur = true}, "tmix=frames=3:weights='1 2 1',", "", fps},
        {{.interpolationQuality = InterpolationQuality::balanced,
          .temporalSmoothing = TemporalSmoothingMode::motionInterpolation},
         fps,
         "minterpolate=fps=60:mi_mode=mci:mc_mode=obmc:me_mode=bidir:search_param=24:scd=fdiff,",
         ""},
        {{.frameRate = 30,
          .motionBlur = true,
          .panningBlurIntensity = 0.5,
          .temporalSmoothing = TemporalSmoothingMode::motionInterpolation},
         "fps=30,avgblur=sizeX=11:sizeY=1,tmix=frames=3:weights='1 2 1',",
         "minterpolate=fps=30:mi_mode=mci:mc_mode=obmc:me_mode=bidir:search_param=24:scd=fdiff,",
         ""},
    };
    for (const Case& c : cases) {
        ShortsRenderJob job = defaultJob();
        job.preset =
            job.preset.copyWith({.exportSettings = job.preset.exportSettings.copyWith(c.changes)});
        const std::string graph = FfmpegCommandBuilder::buildFilterGraph(job);
        SCOPED_TRACE(graph);
        // Matching from one fixed neighbour to the next also catches extra or misplaced filters,
        // which a search for the inserted text alone would miss.
        EXPECT_THAT(graph, HasSubstr("crop=1080:1920," + c.background + "gblur=sigma=34"));
        EXPECT_THAT(graph, HasSubstr("crop=1080:608," + c.foreground + "eq=contrast"));
        EXPECT_THAT(graph,
                    HasSubstr("overlay=(W-w)/2:656," + c.composed + "setsar=1,format=yuv420p[v]"));
    }
}

// ffmpeg would read a leading dash as an option and the part before a colon as a protocol name.
// The "./" in front makes both plain file paths; ordinary names such as in.mp4 stay as they are in
// the other tests.
TEST(FfmpegCommandBuilderTest, PathsReachFfmpegAsFiles) {
    ShortsRenderJob job = defaultJob();
    job.asset.path = "-clip.mp4";
    job.overlayAudioPath = "song:mix.mp3";
    job.outputPath = "-short.mp4";
    const auto arguments = FfmpegCommandBuilder::build(job);
    // Index 4 follows the three global flags and the first -i, index 6 follows the second -i, and
    // the output is the last argument.
    EXPECT_EQ(arguments[4], "./-clip.mp4");
    EXPECT_EQ(arguments[6], "./song:mix.mp3");
    EXPECT_EQ(arguments.back(), "./-short.mp4");
}

}  // namespace
}  // namespace orvella
