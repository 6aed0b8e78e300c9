// Both render runners end to end: real ffmpeg on tiny generated media, and
// stand-in tools (shell scripts through FFMPEG_LOCATION) for failures, slow
// renders and what must never start.

#include "infrastructure/ffmpeg/ffmpeg_render_run.h"

#include <csignal>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/export/create_manual_timeline_export.h"
#include "application/export/create_shorts_export.h"
#include "fake_tool_folder.h"
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"
#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_processor.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_video_processor.h"
#include "infrastructure/ffmpeg/system_font_file_resolver.h"
#include "render_test_support.h"
#include "support/job_recorder.h"
#include "timeline_test_clips.h"

namespace orvella {
namespace {

using RunRecord = test::JobRecord<RenderProgress>;

// The end of the message for a tool that cannot be started; the tests put the tool's full path in
// front.
const std::string kNotFound =
    " was not found. Install FFmpeg and make sure ffmpeg and ffprobe are available on PATH.";

// Wires both exporters to a folder of scripts that stand in for ffmpeg and ffprobe. A test first
// writes its scripts with `realTools`, `fakeRender` or `folder.write`, then calls an exporter and
// follows the run. The scripts leave files behind that tell whether a render started and which
// process it was.
class RenderRunTest : public test::FakeToolTest {
protected:
    void SetUp() override {
        test::FakeToolTest::SetUp();
        // Looked up on the test's own PATH, so the scripts can hand calls on to the real programs
        // by their full path.
        realFfmpeg_ = QStandardPaths::findExecutable("ffmpeg");
        realFfprobe_ = QStandardPaths::findExecutable("ffprobe");
        ASSERT_FALSE(realFfmpeg_.isEmpty());
        ASSERT_FALSE(realFfprobe_.isEmpty());
    }

    std::string file(const QString& name) const { return media.filePath(name).toStdString(); }

    // A 2 s moving 160x90 clip at 10 fps with a tone.
    std::string clip(const QString& name = "clip.mp4") const {
        return test::lavfiVideo(media.filePath(name), "testsrc2=s=160x90:r=10:d=2",
                                "sine=f=220:d=2")
            .toStdString();
    }

    // The real tools, run through scripts. `renderPrefix` goes in front of the
    // arguments of a render (the call with -progress), which also leaves the
    // script's process id in "render.pid" and its arguments in "render.args".
    void realTools(const QString& renderPrefix = {}) const {
        // The blanks around "$*" and -progress make the pattern match a whole argument only.
        // `exec` replaces the shell without changing its process id, so the id in "render.pid" is
        // that of ffmpeg itself, or of what the prefix starts. The prefix stands unquoted so that
        // an empty one adds no argument.
        folder.write("ffmpeg", QString("case \" $* \" in *\" -progress \"*)\n"
                                       "  echo $$ > '%1/render.pid'\n"
                                       "  printf '%s\\n' \"$@\" > '%1/render.args'\n"
                                       "  exec '%2' %3 \"$@\";;\n"
                                       "esac\nexec '%2' \"$@\"")
                                   .arg(folder.path(), realFfmpeg_, renderPrefix));
        folder.write("ffprobe", QString("exec '%1' \"$@\"").arg(realFfprobe_));
    }

    // Tools whose version checks pass; a render runs `renderBody` after noting its start.
    void fakeRender(const QString& renderBody) const {
        // The version check leaves before the process id is written, so "render.pid" appears only
        // for other calls.
        folder.write("ffmpeg", QString("[ \"$1\" = -version ] && exit 0\n"
                                       "echo $$ > '%1/render.pid'\n%2")
                                   .arg(folder.path(), renderBody));
        // Calls other than the version check reach the real ffprobe, so the media details in these
        // tests are genuine.
        folder.write(
            "ffprobe",
            QString("[ \"$1\" = -version ] && exit 0\nexec '%1' \"$@\"").arg(realFfprobe_));
    }

    bool renderStarted() const { return QFile::exists(folder.path() + "/render.pid"); }

    // Whether the render's process is still there.
    bool renderAlive() const {
        QFile pidFile(folder.path() + "/render.pid");
        if (!pidFile.open(QIODevice::ReadOnly)) {
            return false;
        }
        // Unreadable text converts to 0, and kill() with 0 would address the test's own process
        // group, hence the check for a positive id.
        const pid_t pid = pidFile.readAll().trimmed().toInt();
        // Signal 0 delivers nothing and only reports whether the process exists. A child that has
        // ended but has not been waited for still counts as existing.
        return pid > 0 && ::kill(pid, 0) == 0;
    }

    // A small 90x160 picture at 10 fps keeps real renders short. `copyWith` is given only the
    // values that differ from the preset, and a test can still change the returned job before
    // starting it.
    ShortsRenderJob shortsJob(std::string source) const {
        ShortsRenderJob job;
        job.asset.path = std::move(source);
        job.outputPath = file("short.mp4");
        job.preset = RenderPreset::gameplayShort().copyWith({
            .composition = ShortsCompositionSpec{}.copyWith(
                {.width = 90, .height = 160, .foregroundHeight = 50}),
            .exportSettings = ExportSettings{}.copyWith({.frameRate = 10}),
        });
        return job;
    }

    ManualRenderJob timelineJob(TimelineClipList clips, const std::string& output) const {
        // The `test::` qualifier is needed: the unqualified name would find this member function
        // instead of the helper.
        return test::timelineJob(std::move(clips), 90, 160, 10, false, output);
    }

    QTemporaryDir media;
    // Members are initialised in the order they are declared, so each one stands below those it is
    // built from: probe, capabilities and fonts, then the processors, then the exporters.
    FfmpegMediaProbe probe{launcher, executables};
    FfmpegCapabilityCheck capabilities{launcher, executables};
    SystemFontFileResolver fonts{folder.environment()};
    FfmpegManualTimelineProcessor timelineProcessor{launcher, folder.environment(), capabilities,
                                                    fonts};
    FfmpegVideoProcessor videoProcessor{launcher, folder.environment(), probe};
    CreateManualTimelineExport exportTimeline{timelineProcessor};
    CreateShortsExport exportShorts{videoProcessor};

private:
    QString realFfmpeg_;
    QString realFfprobe_;
};

// Checks the full course of a successful run: one starting event at 0, running events that never
// fall back, and one completed event at the end.
void expectRisingProgressThenOneCompleted(const RunRecord& record, const std::string& starting,
                                          const std::string& progressing,
                                          const std::string& completed,
                                          const std::string& outputPath) {
    // The least that can pass is the starting event, one progress event and the completed event.
    ASSERT_GE(record.events.size(), 3u);
    EXPECT_EQ(record.endings, 1);
    EXPECT_EQ(record.events.front(), RenderProgress::running(starting, 0.0));
    EXPECT_EQ(record.events.back(), RenderProgress::completed(completed, outputPath));
    EXPECT_EQ(record.finalEvents().size(), 1u);
    double last = 0;
    // Skips the first and last events, which were compared above, and looks at the progress events
    // between them.
    for (std::size_t i = 1; i + 1 < record.events.size(); ++i) {
        const RenderProgress& event = record.events[i];
        EXPECT_EQ(event.message, progressing);
        ASSERT_TRUE(event.progress.has_value());
        EXPECT_GE(*event.progress, last);
        // Running events stop at 0.99, so a full bar is never shown before the completed event.
        EXPECT_LE(*event.progress, 0.99);
        last = *event.progress;
    }
    // Guards against progress measured over too long a duration, which would rise but end far too
    // low.
    EXPECT_GT(last, 0.5);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(outputPath)).size() > 0);
}

TEST_F(RenderRunTest, TimelineExportReportsRisingProgressAndEndsWithOneCompleted) {
    realTools("-re");  // read at the clip's own pace, so progress arrives while it renders
    // Neither folder exists yet, so the export has to create both before ffmpeg can write the
    // file.
    const std::string output = file("new folder/deeper/export.mp4");
    const auto run = exportTimeline.call(
        timelineJob({test::videoClip(clip(), 0, 0, 2), test::textClip("Hi", 0, 1)}, output));
    RunRecord record;
    test::follow(*run, record);
    ASSERT_TRUE(test::awaitEnd(record));
    expectRisingProgressThenOneCompleted(record, "Starting timeline export.", "Exporting timeline.",
                                         "Timeline export complete.", output);
    EXPECT_GE(record.events.size(), 5u);  // several progress lines during two seconds
    test::expectStreams(test::probeStreams(QString::fromStdString(output)), 90, 160, 10, 2, false);
}

TEST_F(RenderRunTest, ShortsRenderReportsProgressOfItsTrimWindow) {
    realTools("-re");
    ShortsRenderJob job = shortsJob(clip());
    // The window is 1 s of a 2 s clip. Measured against the whole clip, progress would end at
    // about 0.5 and fail the helper's last check; measured against the window it comes close to 1.
    job.trimStartSeconds = 0.5;
    job.trimEndSeconds = 1.5;
    const auto run = exportShorts.call(job);
    RunRecord record;
    test::follow(*run, record);
    ASSERT_TRUE(test::awaitEnd(record));
    expectRisingProgressThenOneCompleted(record, "Starting FFmpeg render.", "Rendering video.",
                                         "Render complete.", job.outputPath);
    test::expectStreams(test::probeStreams(QString::fromStdString(job.outputPath)), 90, 160, 10, 1,
                        true);
}

TEST_F(RenderRunTest, ShortsProgressWithoutAKnownLengthCarriesNoFraction) {
    // A probe without a duration, and a render that reports two lines and writes its file.
    folder.write("ffprobe",
                 "[ \"$1\" = -version ] && exit 0\n"
                 "echo '{\"streams\":[{\"codec_type\":\"video\"}]}'");
    // The empty `for` loop leaves the last argument, the output path, in `last`, so the script can
    // create the file. Of the two time lines only the first holds a number.
    folder.write("ffmpeg",
                 "[ \"$1\" = -version ] && exit 0\n"
                 "for last; do :; done\necho made > \"$last\"\n"
                 "printf 'out_time_ms=500000\\nprogress=continue\\nout_time_ms=N/A\\n'");
    const ShortsRenderJob job = shortsJob(clip());
    const auto run = exportShorts.call(job);
    RunRecord record;
    test::follow(*run, record);
    ASSERT_TRUE(test::awaitEnd(record));
    // Comparing the whole list shows that the N/A line adds no event, and that an unknown length
    // gives an empty fraction rather than 0.
    EXPECT_EQ(record.events, (std::vector<RenderProgress>{
                                 RenderProgress::running("Starting FFmpeg render.", 0.0),
                                 RenderProgress::running("Rendering video.", std::nullopt),
                                 RenderProgress::completed("Render complete.", job.outputPath)}));
}

TEST_F(RenderRunTest, MissingOrUnreadableMediaStopsBeforeFfmpegRenders) {
    fakeRender("exit 0");
    const std::string video = clip();
    const std::string deleted = file("deleted.m4a");
    const std::string notMedia = file("notes.mp4");
    QFile notes(QString::fromStdString(notMedia));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a video");
    notes.close();

    // Comes first in the clip list, so if disabled clips were checked too, the message would name
    // this file instead of the audio.
    TimelineClip disabledMissing = test::videoClip(file("gone.mp4"), 0, 0, 1);
    disabledMissing.enabled = false;
    ShortsRenderJob withMissingSong = shortsJob(video);
    // The blank and the tab must be trimmed before the lookup, as the expected message holds the
    // bare path.
    withMissingSong.overlayAudioPath = " " + deleted + "\t";

    struct Case {
        const char* name;
        std::unique_ptr<RenderRun> run;
        std::string message;
    };
    Case cases[] = {
        {"an enabled audio clip's file, not a disabled clip's",
         exportTimeline.call(timelineJob(
             {disabledMissing, test::videoClip(video, 0, 0, 2), test::audioClip(deleted, 0, 0, 1)},
             file("out.mp4"))),
         "Media was not found: " + deleted},
        {"the source video", exportShorts.call(shortsJob(file("absent.mp4"))),
         "Source video was not found: " + file("absent.mp4")},
        {"the uploaded audio", exportShorts.call(withMissingSong),
         "Uploaded audio was not found: " + deleted},
        {"a source ffprobe cannot read", exportShorts.call(shortsJob(notMedia)),
         "Could not read media metadata for " + notMedia + "."},
        {"an output that is the source", exportShorts.call([&] {
             // "./clip.mp4" and "clip.mp4" are different texts for the same file, so comparing the
             // paths as plain strings would let the render overwrite its source.
             ShortsRenderJob job = shortsJob(video);
             job.outputPath = file("./clip.mp4");
             return job;
         }()),
         "The output would overwrite an input file: " + file("./clip.mp4")},
    };
    // Every run starts once the event loop turns: follow them all before waiting for any.
    RunRecord records[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        test::follow(*cases[i].run, records[i]);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(test::awaitEnd(records[i])) << cases[i].name;
        // The failure is the only event: not even the starting event comes before it.
        EXPECT_EQ(records[i].events, std::vector{RenderProgress::failed(cases[i].message)})
            << cases[i].name;
        EXPECT_EQ(records[i].endings, 1) << cases[i].name;
    }
    EXPECT_FALSE(renderStarted());
    EXPECT_GT(QFileInfo(QString::fromStdString(video)).size(), 1000);  // the source is intact
}

TEST_F(RenderRunTest, AFailingFfmpegReportsTheLastEightLinesOfItsErrorOutput) {
    struct Case {
        const char* name;
        QString body;
        std::string message;
    };
    // Blank lines do not count towards the eight and the blanks around each line are trimmed, so
    // twenty problems leave 13 to 20. Silence and death by a signal share one fallback text. An
    // endless line is cut to `kMaxErrorLineBytes` but still counts as a line, and the reason after
    // it is kept.
    const Case cases[] = {
        {"twenty lines with blank ones between",
         "i=1; while [ $i -le 20 ]; do printf '  problem %d \\n\\n' $i >&2; i=$((i+1)); done\n"
         "exit 1",
         "problem 13\nproblem 14\nproblem 15\nproblem 16\nproblem 17\nproblem 18\nproblem 19\n"
         "problem 20"},
        {"nothing said", "exit 3", "FFmpeg exited without details."},
        {"killed", "kill -9 $$", "FFmpeg exited without details."},
        {"megabytes on one line, then the reason",
         "head -c 5000000 /dev/zero | tr '\\0' x >&2\nprintf '\\nthe reason\\n' >&2\nexit 1",
         std::string(FfmpegRenderRun::kMaxErrorLineBytes, 'x') + "\nthe reason"},
    };
    const std::string video = clip();
    for (const Case& c : cases) {
        // The script is replaced before each run, so each case sees only its own error output.
        fakeRender(c.body);
        const auto run =
            exportTimeline.call(timelineJob({test::videoClip(video, 0, 0, 2)}, file("out.mp4")));
        RunRecord record;
        test::follow(*run, record);
        ASSERT_TRUE(test::awaitEnd(record)) << c.name;
        EXPECT_EQ(record.events, (std::vector<RenderProgress>{
                                     RenderProgress::running("Starting timeline export.", 0.0),
                                     RenderProgress::failed(c.message)}))
            << c.name;
    }
}

TEST_F(RenderRunTest, RealFfmpegRefusingAnEncoderOptionIsReportedInItsOwnWords) {
    // The stand-in puts an encoder preset that does not exist before the output.
    folder.write("ffmpeg", QString("case \" $* \" in *\" -progress \"*) ;; *) exec '%1' \"$@\";; "
                                   "esac\n"
                                   "n=$#; i=0\nfor a do\n  i=$((i+1))\n"
                                   "  [ $i -eq $n ] && set -- \"$@\" -preset orvella-no-such "
                                   "\"$a\" || set -- \"$@\" \"$a\"\n  shift\ndone\n"
                                   "exec '%1' \"$@\"")
                               .arg(QStandardPaths::findExecutable("ffmpeg")));
    // The paths are looked up again because the fixture keeps its own copies private, out of reach
    // of the test bodies derived from it.
    folder.write("ffprobe",
                 QString("exec '%1' \"$@\"").arg(QStandardPaths::findExecutable("ffprobe")));
    const auto run = exportShorts.call(shortsJob(clip()));
    RunRecord record;
    test::follow(*run, record);
    ASSERT_TRUE(test::awaitEnd(record));
    ASSERT_EQ(record.finalEvents().size(), 1u);
    const RenderProgress failed = record.finalEvents().front();
    EXPECT_EQ(failed.status, RenderJobStatus::failed);
    EXPECT_NE(failed.message.find("orvella-no-such"), std::string::npos) << failed.message;
    // Seven line breaks at most means eight lines at most, the same limit as for the scripted
    // failures.
    EXPECT_LE(std::count(failed.message.begin(), failed.message.end(), '\n'), 7);
}

TEST_F(RenderRunTest, MissingOrBrokenToolsAreNamed) {
    const std::string video = clip();
    struct Case {
        const char* name;
        // Passed on to `folder.write`; when false, the script is there but cannot be started.
        bool ffmpegRuns;
        QString ffprobeBody;
        std::string message;
    };
    // A tool that cannot start and one that starts but returns an error get different messages,
    // and each names the tool by its full path.
    const Case cases[] = {
        {"ffmpeg cannot start", false, "exit 0",
         folder.toolPath("ffmpeg").toStdString() + kNotFound},
        {"ffprobe fails", true, "exit 1",
         folder.toolPath("ffprobe").toStdString() +
             " is installed but failed to start. Make sure FFmpeg is installed and available on "
             "PATH."},
    };
    for (const Case& c : cases) {
        folder.write("ffmpeg", "exit 0", c.ffmpegRuns);
        folder.write("ffprobe", c.ffprobeBody);
        // Both runners go through the same two cases and must report the tools in the same words.
        std::unique_ptr<RenderRun> runs[] = {
            exportShorts.call(shortsJob(video)),
            exportTimeline.call(timelineJob({test::videoClip(video, 0, 0, 2)}, file("out.mp4")))};
        RunRecord records[std::size(runs)];
        for (std::size_t i = 0; i < std::size(runs); ++i) {
            test::follow(*runs[i], records[i]);
        }
        for (const RunRecord& record : records) {
            ASSERT_TRUE(test::awaitEnd(record)) << c.name;
            EXPECT_EQ(record.events, std::vector{RenderProgress::failed(c.message)}) << c.name;
        }
    }
}

TEST_F(RenderRunTest, AnInvalidJobGivesOneFailedEventAndStartsNothing) {
    // This clip is never created, so the expected messages also show that the job itself is
    // checked before its files are looked for.
    ShortsRenderJob shorts = shortsJob(file("clip.mp4"));
    // Equal start and end is the border case: a window of zero length is refused just like a
    // reversed one.
    shorts.trimStartSeconds = 3;
    shorts.trimEndSeconds = 3;
    // An output path made only of blanks counts as no path.
    ManualRenderJob timeline = timelineJob({test::videoClip(file("clip.mp4"), 0, 0, 2)}, "  ");
    std::pair<std::unique_ptr<RenderRun>, std::string> runs[] = {
        {exportShorts.call(shorts), "Trim end must be greater than trim start."},
        {exportTimeline.call(timeline), "Choose an output path."}};
    RunRecord records[std::size(runs)];
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        test::follow(*runs[i].first, records[i]);
    }
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        ASSERT_TRUE(test::awaitEnd(records[i]));
        EXPECT_EQ(records[i].events, std::vector{RenderProgress::failed(runs[i].second)});
        EXPECT_EQ(records[i].endings, 1);
    }
    // Counts calls of the scripts, version checks included, so an invalid job has not run any
    // tool.
    EXPECT_EQ(folder.runs("ffmpeg"), 0);
    EXPECT_EQ(folder.runs("ffprobe"), 0);
}

TEST_F(RenderRunTest, CancellingBeforeFfmpegStartsReportsNothingAndStartsNothing) {
    const std::string output = file("out.mp4");
    // If a render did run, it would create the output file, which the last check would find.
    fakeRender("for last; do :; done\necho made > \"$last\"");
    const std::string video = clip();

    // At once: not even the tool check runs.
    auto run = exportTimeline.call(timelineJob({test::videoClip(video, 0, 0, 2)}, output));
    RunRecord atOnce;
    test::follow(*run, atOnce);
    // Called before the event loop has turned, so the run has had no chance to start its first
    // step.
    run->cancel();
    ASSERT_TRUE(test::awaitEnd(atOnce));
    EXPECT_EQ(folder.runs("ffmpeg"), 0);

    // While the tool check runs.
    folder.write("ffmpeg", QString("[ \"$1\" = -version ] && sleep 0.5 && exit 0\n"
                                   "echo $$ > '%1/render.pid'\nfor last; do :; done\n"
                                   "echo made > \"$last\"")
                               .arg(folder.path()));
    run = exportShorts.call(shortsJob(video));
    RunRecord duringCheck;
    test::follow(*run, duringCheck);
    // One recorded call means the version check has begun. Its half-second sleep leaves time to
    // cancel while it is still running.
    ASSERT_TRUE(test::waitUntil([&] { return folder.runs("ffmpeg") == 1; }));
    run->cancel();
    ASSERT_TRUE(test::awaitEnd(duringCheck));
    // The condition never holds, so this simply keeps the event loop turning for 800 ms. The check
    // sleeps 500 ms, so a render started after it despite the cancel would have left its trace by
    // then.
    test::waitUntil([] { return false; }, 800);  // past the check's end

    for (const RunRecord* record : {&atOnce, &duringCheck}) {
        EXPECT_TRUE(record->events.empty());
        // A cancelled run reports no event but still signals its end, once, so whoever waits for
        // it is released.
        EXPECT_EQ(record->endings, 1);
    }
    EXPECT_FALSE(renderStarted());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(output)));
}

TEST_F(RenderRunTest, CancellingMidRenderStopsFfmpegAndDeletesThePartialFile) {
    realTools("-re");
    const std::string video = clip();
    for (const bool timeline : {true, false}) {
        const std::string output = file(timeline ? "timeline.mp4" : "short.mp4");
        ShortsRenderJob shorts = shortsJob(video);
        shorts.outputPath = output;
        auto run = timeline
                       ? exportTimeline.call(timelineJob({test::videoClip(video, 0, 0, 2)}, output))
                       : exportShorts.call(shorts);
        RunRecord record;
        test::follow(*run, record);
        // Two events mean that progress has followed the starting event. Waiting for the file as
        // well makes sure there is a partial output for the cancel to delete.
        ASSERT_TRUE(test::waitUntil([&] {
            return record.events.size() >= 2 && QFile::exists(QString::fromStdString(output));
        }));
        // Shows that the cancel below meets a running process and not a render that has already
        // finished.
        ASSERT_TRUE(renderAlive());
        const std::size_t before = record.events.size();
        run->cancel();
        ASSERT_TRUE(test::awaitEnd(record));
        EXPECT_EQ(record.events.size(), before);
        EXPECT_TRUE(record.finalEvents().empty());
        EXPECT_EQ(record.endings, 1);
        // Checked without further waiting: by the time the run signals its end, the file must be
        // gone and the process too.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(output)));
        EXPECT_FALSE(renderAlive());
    }
}

TEST_F(RenderRunTest, DestroyingARunningRenderStopsItToo) {
    realTools("-re");
    const std::string output = file("out.mp4");
    auto run = exportTimeline.call(timelineJob({test::videoClip(clip(), 0, 0, 2)}, output));
    RunRecord record;
    test::follow(*run, record);
    ASSERT_TRUE(test::waitUntil([&] { return record.events.size() >= 2; }));
    // Destroys the run without cancelling it first, as happens when its owner goes away in the
    // middle of a render.
    run.reset();
    // ffmpeg ends in the background; its partial file goes after it.
    EXPECT_TRUE(test::waitUntil(
        [&] { return !renderAlive() && !QFile::exists(QString::fromStdString(output)); }));
    // Unlike a cancelled run, a destroyed one signals no end, so nothing may wait for it.
    EXPECT_EQ(record.endings, 0);
}

}  // namespace
}  // namespace orvella
