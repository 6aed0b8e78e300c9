// The Auto Render rules that turn the workspace's fields into jobs: output
// paths, the stops and their status lines, canvases and colour styles.

#include "application/shorts/shorts_batch.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/shorts/color_style.h"
#include "application/shorts/output_resolution.h"
#include "support/file_test_support.h"

namespace orvella {
namespace {

// Paths are built inside a temporary folder of the test's own, because the naming rules look at
// which files already exist. path() only composes a name; existing() also puts a file there.
class ShortsBatchTest : public ::testing::Test {
protected:
    std::string path(const QString& relative) const {
        return QDir(dir.path()).filePath(relative).toStdString();
    }
    // Creates the file (and its folders).
    std::string existing(const QString& relative) const {
        test::writeFile(QString::fromStdString(path(relative)), "x");
        return path(relative);
    }

    QTemporaryDir dir;
};

TEST_F(ShortsBatchTest, OutputPathOfEachJob) {
    const std::string clip = path("in/clip.mp4");
    const std::string dotted = path("in/my.clip.v2.mov");
    existing("in/taken.mp4");
    existing("in/taken_shorts.mp4");
    const std::string taken = path("in/taken.mp4");
    // A batch rendered three times before: the earlier runs stay.
    for (const char* earlier :
         {"in/again_shorts.mp4", "in/again_shorts_2.mp4", "in/again_shorts_3.mp4"}) {
        existing(QString::fromLatin1(earlier));
    }
    struct Case {
        const char* name;
        std::string source;
        std::string output;
        bool batch;
        // The job's place in the batch, from 0. When the plain name is taken, the search for a
        // free number begins at index + 1.
        std::size_t index;
        std::string expected;
    };
    // With index 1 the numbers start at 2, so taken.mp4 gets _2 at once, while again.mp4 finds _2
    // and _3 in use and gets _4. Files on disk are avoided only next to the source: in a folder
    // the user named, again_shorts.mp4 is chosen although it exists. Neither out nor out/one.mp4
    // exists, so telling a folder from a file rests on the name.
    const Case cases[] = {
        {"one video writes the output as typed", clip, path("any name"), false, 0,
         path("any name")},
        {"a batch into a folder", clip, path("out"), true, 3, path("out/clip_shorts.mp4")},
        {"a folder with a trailing separator", clip, path("out/"), true, 0,
         path("out/clip_shorts.mp4")},
        {"a batch with a file as output goes next to each source", clip, path("out/one.mp4"), true,
         0, path("in/clip_shorts.mp4")},
        {"a batch without output goes next to each source", clip, "", true, 0,
         path("in/clip_shorts.mp4")},
        {"only the last extension goes", dotted, "", true, 0, path("in/my.clip.v2_shorts.mp4")},
        {"an existing short gets a numbered sibling", taken, "", true, 1,
         path("in/taken_shorts_2.mp4")},
        {"numbered siblings that exist are passed over", path("in/again.mp4"), "", true, 1,
         path("in/again_shorts_4.mp4")},
        {"a folder the user named is written into", path("in/again.mp4"), path("in"), true, 0,
         path("in/again_shorts.mp4")},
        {"a bare source name stays bare", "clip.mp4", "", true, 0, "clip_shorts.mp4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortsBatch::outputPathFor(c.source, c.output, c.batch, c.index), c.expected)
            << c.name;
    }
    // Only the last extension is replaced, so "clip.final" survives whole.
    EXPECT_EQ(ShortsBatch::suggestedOutputPath(path("in/clip.final.mp4")),
              path("in/clip.final_shorts.mp4"));
}

TEST_F(ShortsBatchTest, PlanStopsWithTheWorkspaceStatusLine) {
    struct Case {
        const char* name;
        // Members left out of the initializer keep their defaults, so each case shows just the
        // fields that lead to its stop.
        ShortsBatchFields fields;
        std::string problem;
    };
    const std::string clip = path("clip.mp4");
    // A queue entry that is only a pair of quotes counts as blank once cleaned. In "1:75" the
    // seconds go past 59, so it is not a time. "0:05" and "5" both mean five seconds, and an end
    // equal to the start would leave nothing to render.
    const Case cases[] = {
        {"no source at all", {.outputPath = "out.mp4"}, "Choose at least one source video."},
        {"only blank sources",
         {.sourceQueue = {"  ", "\"\""}, .outputPath = "out.mp4"},
         "Choose at least one source video."},
        {"a trim start that is not a time",
         {.sourcePath = clip, .outputPath = "o.mp4", .trimStart = "abc"},
         "Trim start must use m:ss, for example 1:30."},
        {"a trim end that is not a time",
         {.sourcePath = clip, .outputPath = "o.mp4", .trimEnd = "1:75"},
         "Trim end must use m:ss, for example 1:30."},
        {"a trim end equal to the start",
         {.sourcePath = clip, .outputPath = "o.mp4", .trimStart = "0:05", .trimEnd = "5"},
         "Trim end must be greater than trim start."},
        {"one source without an output",
         {.sourcePath = clip, .outputPath = " "},
         "Choose an output path."},
    };
    for (const Case& c : cases) {
        const ShortsBatch batch = ShortsBatch::plan(c.fields);
        EXPECT_EQ(batch.problem, c.problem) << c.name;
        // A plan with a problem carries no jobs at all, so a caller cannot start part of it.
        EXPECT_TRUE(batch.jobs.empty()) << c.name;
    }
}

TEST_F(ShortsBatchTest, PlanCleansAndRewritesTheFieldsItRead) {
    // Surrounding blanks and a matching pair of single or double quotes are removed, while the
    // space inside "clip one.mp4" stays.
    const ShortsBatch batch = ShortsBatch::plan({
        .sourcePath = " \"" + path("clip one.mp4") + "\" ",
        .outputPath = "'" + path("out.mp4") + "'",
        .audioPath = "\t" + path("song.m4a") + " ",
        .trimStart = "90",
        .trimEnd = "2:5",
        .sourceAudioVolume = 0.4,
        .overlayAudioVolume = 1.6,
    });
    ASSERT_FALSE(batch.problem) << *batch.problem;
    ASSERT_EQ(batch.jobs.size(), 1u);
    EXPECT_EQ(batch.fields.sourcePath, path("clip one.mp4"));
    EXPECT_EQ(batch.fields.outputPath, path("out.mp4"));
    EXPECT_EQ(batch.fields.audioPath, path("song.m4a"));
    // The plan hands the fields back in normal form: "90" is 90 seconds and becomes "1:30", and
    // "2:5" is 2 * 60 + 5 = 125 seconds and becomes "2:05".
    EXPECT_EQ(batch.fields.trimStart, "1:30");
    EXPECT_EQ(batch.fields.trimEnd, "2:05");

    const ShortsRenderJob& job = batch.jobs.front();
    EXPECT_EQ(job.asset.path, path("clip one.mp4"));
    EXPECT_EQ(job.outputPath, path("out.mp4"));
    // Jobs are built from the cleaned values, not from the text as typed.
    EXPECT_EQ(job.overlayAudioPath, path("song.m4a"));
    EXPECT_EQ(job.trimStartSeconds, 90);
    EXPECT_EQ(job.trimEndSeconds, 125);
    EXPECT_EQ(job.sourceAudioVolume, 0.4);
    EXPECT_EQ(job.overlayAudioVolume, 1.6);

    // Blank trims and audio: from the start, to the end, no added track.
    const ShortsBatch plain = ShortsBatch::plan(
        {.sourcePath = path("clip.mp4"), .outputPath = path("o.mp4"), .trimStart = " "});
    ASSERT_EQ(plain.jobs.size(), 1u);
    EXPECT_EQ(plain.jobs[0].trimStartSeconds, 0);
    EXPECT_FALSE(plain.jobs[0].trimEndSeconds);
    EXPECT_FALSE(plain.jobs[0].overlayAudioPath);
    // A blank start is written back as a time, so the field shows what will be used.
    EXPECT_EQ(plain.fields.trimStart, "0:00");
}

TEST_F(ShortsBatchTest, ABatchNeedsNoOutputAndNeverWritesOneFileTwice) {
    existing("a/second_shorts.mp4");
    // The queue wins over sourcePath, which is then rewritten to the first queued video.
    const ShortsBatch nextToSources = ShortsBatch::plan(
        {.sourceQueue = {path("a/first.mp4"), path("a/second.mp4")}, .sourcePath = "ignored"});
    ASSERT_FALSE(nextToSources.problem);
    ASSERT_EQ(nextToSources.jobs.size(), 2u);
    // Two queued videos make a batch, which is why the missing output path is no problem here.
    EXPECT_TRUE(nextToSources.isBatch());
    EXPECT_EQ(nextToSources.jobs[0].outputPath, path("a/first_shorts.mp4"));
    // second_shorts.mp4 is on disk, and this is the second job, so its numbering starts at 2.
    EXPECT_EQ(nextToSources.jobs[1].outputPath, path("a/second_shorts_2.mp4"));
    EXPECT_EQ(nextToSources.fields.sourcePath, path("a/first.mp4"));

    // Same names from two folders into one, and two formats side by side.
    const ShortsBatch intoFolder = ShortsBatch::plan(
        {.sourceQueue = {path("a/clip.mp4"), path("b/clip.mp4"), path("c/clip.mp4")},
         .outputPath = path("out")});
    ASSERT_EQ(intoFolder.jobs.size(), 3u);
    // None of these files exist yet. The names differ because each job also avoids the outputs
    // already given to earlier jobs in the plan.
    EXPECT_EQ(intoFolder.jobs[0].outputPath, path("out/clip_shorts.mp4"));
    EXPECT_EQ(intoFolder.jobs[1].outputPath, path("out/clip_shorts_2.mp4"));
    EXPECT_EQ(intoFolder.jobs[2].outputPath, path("out/clip_shorts_3.mp4"));

    // An earlier job must not write over a later job's source.
    const std::string renderedBefore = existing("out/clip_shorts.mp4");
    const ShortsBatch overSource = ShortsBatch::plan(
        {.sourceQueue = {path("a/clip.mp4"), renderedBefore}, .outputPath = path("out")});
    ASSERT_EQ(overSource.jobs.size(), 2u);
    // Sources are avoided even in a folder the user named, where other existing files are not. The
    // first job's numbering starts at 1.
    EXPECT_EQ(overSource.jobs[0].outputPath, path("out/clip_shorts_1.mp4"));
    // The suffix is added again to a source that already ends in _shorts.
    EXPECT_EQ(overSource.jobs[1].outputPath, path("out/clip_shorts_shorts.mp4"));

    // The two sources differ only in their extension, and removing it leaves both with the same
    // output name.
    const ShortsBatch sideBySide =
        ShortsBatch::plan({.sourceQueue = {path("a/clip.mp4"), path("a/clip.mov")}});
    ASSERT_EQ(sideBySide.jobs.size(), 2u);
    EXPECT_EQ(sideBySide.jobs[0].outputPath, path("a/clip_shorts.mp4"));
    EXPECT_EQ(sideBySide.jobs[1].outputPath, path("a/clip_shorts_2.mp4"));

    // The same batch once both shorts exist: neither is replaced, and the two
    // new names differ.
    existing("a/clip_shorts.mp4");
    existing("a/clip_shorts_2.mp4");
    const ShortsBatch again =
        ShortsBatch::plan({.sourceQueue = {path("a/clip.mp4"), path("a/clip.mov")}});
    ASSERT_EQ(again.jobs.size(), 2u);
    // Job 0 tries _1 and finds it free; job 1 starts at _2, which exists, and moves on to _3.
    EXPECT_EQ(again.jobs[0].outputPath, path("a/clip_shorts_1.mp4"));
    EXPECT_EQ(again.jobs[1].outputPath, path("a/clip_shorts_3.mp4"));
}

TEST_F(ShortsBatchTest, ChoosingVideosAndApplyingAPresetFillTheFields) {
    ShortsBatchFields fields;
    // Blank entries are dropped and the others cleaned before they join the queue. The first video
    // becomes the source, and the empty output is filled with the suggestion for it.
    fields.addSources({" " + path("a.mp4") + " ", "  ", path("b.mp4")});
    EXPECT_EQ(fields.sourceQueue, (std::vector{path("a.mp4"), path("b.mp4")}));
    EXPECT_EQ(fields.sourcePath, path("a.mp4"));
    EXPECT_EQ(fields.outputPath, path("a_shorts.mp4"));

    // A second choice overlapping the first adds only the new path; a typed output stays.
    fields.outputPath = path("mine.mp4");
    fields.addSources({path("b.mp4"), "'" + path("c.mp4") + "'"});
    EXPECT_EQ(fields.sourceQueue, (std::vector{path("a.mp4"), path("b.mp4"), path("c.mp4")}));
    // The source moves to the first video of the latest choice, even though b.mp4 was already
    // queued and is not added again.
    EXPECT_EQ(fields.sourcePath, path("b.mp4"));
    EXPECT_EQ(fields.outputPath, path("mine.mp4"));
    // A choice with nothing usable in it leaves the fields as they are.
    fields.addSources({" "});
    EXPECT_EQ(fields.sourcePath, path("b.mp4"));

    AutoEditPreset preset;
    preset.renderPreset = withColorStyle(RenderPreset::gameplayShort(), ColorStyle::dark);
    // The preset sets a trim start but no trim end, so applying it also clears the end typed
    // below.
    preset.trimStartSeconds = 90;
    // Both volumes lie outside the range on purpose: applying limits them to 0 through 2, so 3
    // becomes 2 and -1 becomes 0.
    preset.sourceAudioVolume = 3;
    preset.overlayAudioVolume = -1;
    fields.trimEnd = "2:00";
    fields.applyPreset(preset);
    EXPECT_EQ(colorStyleFor(fields.renderPreset.composition), ColorStyle::dark);
    EXPECT_EQ(fields.trimStart, "1:30");
    EXPECT_EQ(fields.trimEnd, "");
    EXPECT_EQ(fields.sourceAudioVolume, 2);
    EXPECT_EQ(fields.overlayAudioVolume, 0);
    EXPECT_EQ(fields.outputPath, path("mine.mp4"));
}

TEST(OutputResolutionTest, CanvasesAndTheirForegroundBand) {
    struct Case {
        OutputResolution resolution;
        int width;
        int height;
        int foregroundHeight;
    };
    // The band is the height of a 16:9 picture at full canvas width: 1080 * 9 / 16 = 607.5,
    // rounded to 608, and 1920 * 9 / 16 = 1080, which fills the landscape canvas.
    const Case cases[] = {{OutputResolution::vertical, 1080, 1920, 608},
                          {OutputResolution::square, 1080, 1080, 608},
                          {OutputResolution::landscape, 1920, 1080, 1080}};
    // Starts away from the centre, so the check for 0.5 below proves that choosing a resolution
    // resets the offset.
    const RenderPreset start = RenderPreset::gameplayShort().copyWith(
        {.composition =
             RenderPreset::gameplayShort().composition.copyWith({.verticalOffset = 0.2})});
    for (const Case& c : cases) {
        const ShortsCompositionSpec spec = withResolution(start, c.resolution).composition;
        EXPECT_EQ(spec.width, c.width);
        EXPECT_EQ(spec.height, c.height);
        EXPECT_EQ(spec.foregroundHeight, c.foregroundHeight);
        EXPECT_EQ(spec.verticalOffset, 0.5);
        // The way back: the resolution has to be recognised from the finished composition.
        EXPECT_EQ(resolutionFor(spec), c.resolution);
    }
    // Halves round away from zero; the band never exceeds the canvas or drops below 1.
    EXPECT_EQ(defaultForegroundHeight(8, 100), 5);  // 4.5
    // 1000 * 9 / 16 would be 562.5, more than the canvas height, so the canvas limits it to 500.
    EXPECT_EQ(defaultForegroundHeight(1000, 500), 500);
    EXPECT_EQ(defaultForegroundHeight(1000, 1000), 563);  // 562.5
    EXPECT_EQ(defaultForegroundHeight(1, 1), 1);
    // Not one of the exact canvases above; a smaller upright one still counts as vertical.
    EXPECT_EQ(resolutionFor(ShortsCompositionSpec{}.copyWith({.width = 720, .height = 1280})),
              OutputResolution::vertical);
}

TEST(ColorStyleTest, AStyleIsRecognisedWithinATolerance) {
    for (const auto style : {ColorStyle::natural, ColorStyle::enhanced, ColorStyle::vibrant,
                             ColorStyle::dark, ColorStyle::cinematic}) {
        // The round trip also shows that the five styles lie far enough apart not to be taken for
        // one another.
        EXPECT_EQ(colorStyleFor(withColorStyle(ShortsCompositionSpec{}, style)), style);
    }
    const ShortsCompositionSpec dark = withColorStyle(ShortsCompositionSpec{}, ColorStyle::dark);
    EXPECT_EQ(dark.backgroundDarkness, 0.16);
    EXPECT_EQ(dark.gamma, 0.96);
    // A contrast off by 0.0005 still matches, while 0.002 is too far. Values that match no style
    // are reported as natural, so natural does not prove that the natural look was applied.
    EXPECT_EQ(colorStyleFor(dark.copyWith({.contrast = dark.contrast + 0.0005})), ColorStyle::dark);
    EXPECT_EQ(colorStyleFor(dark.copyWith({.contrast = dark.contrast - 0.002})),
              ColorStyle::natural);
    // The built-in preset carries the vibrant look.
    EXPECT_EQ(colorStyleFor(RenderPreset::gameplayShort().composition), ColorStyle::vibrant);
}

}  // namespace
}  // namespace orvella
