// orvella-cli as a user meets it: each command run as a child process, with
// what it prints, where, and the exit status; the real ffmpeg on tiny media,
// and stand-in tools (shell scripts through FFMPEG_LOCATION) where a failure
// or a slow render is needed.

#include <csignal>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/editing/project_store.h"
#include "application/shorts/output_resolution.h"
#include "cli/console.h"
#include "cli/progress_display.h"
#include "domain/rendering/auto_edit_preset.h"
#include "infrastructure/ffmpeg/fake_tool_folder.h"
#include "infrastructure/ffmpeg/render_test_support.h"
#include "infrastructure/ffmpeg/timeline_test_clips.h"
#include "support/file_test_support.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// The exit code stays -1 when the process was ended by a signal, which no normal exit reports.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class OrvellaCliTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef Q_OS_UNIX
        GTEST_SKIP() << "stand-in tools are shell scripts";
#endif
        ASSERT_TRUE(QFile::exists(ORVELLA_CLI_PATH));
    }

    QString path(const QString& name) const {
        return media.filePath(name);
    }

    // A 2 s moving 160x90 clip at 10 fps with a tone, made once per test.
    QString clip(const QString& name = "clip.mp4") const {
        // Several helpers ask for the same clip in one test, and encoding it again would cost time
        // for nothing.
        if (!QFile::exists(path(name))) {
            test::lavfiVideo(path(name), "testsrc2=s=160x90:r=10:d=2", "sine=f=220:d=2");
        }
        return path(name);
    }

    // A 90x160 10 fps project of the clip writing `output`; its saved path.
    QString project(const QString& output, const QString& name = "project") const {
        ManualEditProject project =
            test::timelineJob({test::videoClip(clip().toStdString(), 0, 0, 2)}, 90, 160, 10, false,
                              output.toStdString())
                .project;
        // The store decides the final file name, so callers use the path it returns and not
        // `name`.
        const auto saved = ProjectStore().save(project, path(name));
        EXPECT_TRUE(saved.ok());
        return saved.ok() ? saved.value() : QString();
    }

    // The real tools behind scripts; a render (the call with -progress) runs
    // at the clip's own pace and leaves its process id in "render.pid".
    void slowRealTools() const {
        // The real program's full path goes into the script, which is itself called ffmpeg and
        // must not end up calling itself.
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        // The blanks around $* let -progress match as a whole word even as the first or last
        // argument. exec replaces the shell and keeps its process id, so the number written by
        // echo $$ is ffmpeg's own. With -re the 2 s clip takes about 2 s to read, which leaves
        // time to interrupt.
        tools.write("ffmpeg", QString("case \" $* \" in *\" -progress \"*)\n"
                                      "  echo $$ > '%1/render.pid'\n"
                                      "  exec '%2' -re \"$@\";;\n"
                                      "esac\nexec '%2' \"$@\"")
                                  .arg(tools.path(), ffmpeg));
        tools.write("ffprobe",
                    QString("exec '%1' \"$@\"").arg(QStandardPaths::findExecutable("ffprobe")));
    }

    // Starts the tool and returns while it runs. The fixture keeps ownership, so callers must not
    // delete the process.
    QProcess* start(const QStringList& arguments, bool standInTools) {
        auto* process = new QProcess();
        // Handed over before anything can fail. The QProcess destructor kills a child that is
        // still running, so a test that stops early leaves none behind.
        processes_.emplace_back(process);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (standInTools) {
            environment.insert("FFMPEG_LOCATION", tools.path());
        }
        process->setProcessEnvironment(environment);
        // Relative names on the command line, such as "-second clip.mp4", are looked up in the
        // media folder.
        process->setWorkingDirectory(media.path());
        process->start(ORVELLA_CLI_PATH, arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    CliRun run(const QStringList& arguments, bool standInTools = false) {
        QProcess* process = start(arguments, standInTools);
        // Blocking is fine here, as the tool needs nothing from the test process while it runs.
        // QProcess buffers both outputs until they are read below.
        EXPECT_TRUE(process->waitForFinished(120000));
        return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                QString::fromUtf8(process->readAllStandardOutput()),
                QString::fromUtf8(process->readAllStandardError())};
    }

    // Tells whether the render noted in "render.pid" is still running. No such file means that no
    // render has started yet.
    bool renderAlive() const {
        QFile pidFile(tools.path() + "/render.pid");
        if (!pidFile.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QByteArray pid = pidFile.readAll().trimmed();
        // Signal 0 delivers nothing and only asks whether the process exists. The number is
        // checked first: a file that is still being written reads as 0, and kill with 0 would
        // address the test's own process group.
        if (pid.toInt() <= 0 || ::kill(pid.toInt(), 0) != 0) {
            return false;
        }
        // A render whose parent died is reparented; until that parent reaps
        // it, it lingers as a zombie, which has stopped all the same.
        QFile stat("/proc/" + pid + "/stat");
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray fields = stat.readAll();
            // The line reads like "1234 (ffmpeg) Z 1 ...". The name in parentheses may hold blanks
            // or parentheses itself, so the search is for the last ")", and the state letter
            // stands two characters after it.
            const qsizetype afterName = fields.lastIndexOf(')');
            return afterName < 0 || fields.mid(afterName + 2, 1) != "Z";
        }
        // Where there is no /proc to read, the answer of kill decides.
        return true;
    }

    QTemporaryDir media;
    test::FakeToolFolder tools;

private:
    // Declared last, so it is destroyed first: the children are gone before the folders they work
    // in are removed.
    std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(OrvellaCliTest, HelpAndBadCommandLines) {
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* out;  // a part of standard output
        const char* err;  // a part of standard error
    };
    // Help that was asked for goes to standard output with exit code 0. A command line that cannot
    // be used explains itself on standard error with 2, and that includes giving no command at
    // all.
    const Case cases[] = {
        {"the overview", {"--help"}, 0, "Commands:", ""},
        {"nothing at all", {}, 2, "", "Usage: orvella-cli COMMAND"},
        {"an unknown command", {"upload"}, 2, "", "unknown command 'upload'"},
        {"a command's help", {"shorts", "--help"}, 0, "Usage: orvella-cli shorts SOURCE...", ""},
        {"help of render", {"render", "-h"}, 0, "Usage: orvella-cli render PROJECT.orvproj", ""},
        {"publish's help shows a nightly job",
         {"publish", "--help"},
         0,
         "orvella-cli publish /videos/nightly.mp4 --to youtube,tiktok",
         ""},
        {"a missing operand", {"check"}, 2, "", "Try 'orvella-cli check --help'"},
        {"an extra operand", {"probe", "a.mp4", "b.mp4"}, 2, "", "Usage: orvella-cli probe"},
        {"an unknown option", {"shorts", "a.mp4", "--fast"}, 2, "", "unknown option '--fast'"},
        {"an option without its value", {"render", "p.orvproj", "-o"}, 2, "", "-o"},
        {"a choice out of its list",
         {"shorts", "a.mp4", "--canvas", "round"},
         2,
         "",
         "invalid value 'round' for '--canvas'"},
        {"a number out of its range",
         {"shorts", "a.mp4", "--source-volume", "3"},
         2,
         "",
         "'--source-volume' must be a number from 0 to 2, not '3'"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(c.out)) << c.name << "\n" << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(c.err)) << c.name << "\n" << result.err.toStdString();
    }
}

TEST_F(OrvellaCliTest, CheckAndArgsReadTheProjectFile) {
    const QString good = project(path("out.mp4"));
    // An output path of two blanks has to count as no output.
    const QString noOutput = project("  ", "no output");
    QFile broken(path("broken.orvproj"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Cut off inside the array, so this is not valid JSON. The file is closed next so that the
    // child sees these bytes.
    broken.write("{\"clips\": [");
    broken.close();

    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString out;
        QString err;
    };
    // Exit code 1 means that the project was read but cannot be exported as it is, 2 that no
    // project could be read from the file.
    const Case cases[] = {
        {"a good project", {"check", good}, 0, "OK\n", ""},
        {"a project without output", {"check", noOutput}, 1, "", "Choose an output path.\n"},
        {"args of a project without output", {"args", noOutput}, 1, "", "Choose an output path.\n"},
        {"a file that is not there", {"check", path("absent.orvproj")}, 2, "", "absent.orvproj"},
        {"a file that is not a project", {"args", path("broken.orvproj")}, 2, "", "broken.orvproj"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err.toStdString();
        // Standard output is compared whole, because scripts may read it; for standard error a
        // part is enough.
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_TRUE(result.err.contains(c.err)) << c.name << "\n" << result.err.toStdString();
    }

    // The argument list as JSON; -o replaces the output, which comes last.
    EXPECT_EQ(run({"args", noOutput, "-o", "x.mp4"}).exitCode, 0);
    // The project already names out.mp4, so this also shows that --output wins over the saved
    // path.
    const CliRun args = run({"args", good, "--output", "-odd name.mp4"});
    ASSERT_EQ(args.exitCode, 0) << args.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(args.out.toUtf8()).array();
    ASSERT_GT(list.size(), 4);
    // The clip stands in the list as one element, with its path unchanged.
    EXPECT_TRUE(list.contains(QJsonValue(clip())));
    EXPECT_TRUE(list.contains(QJsonValue("-filter_complex")));
    // A leading dash must not read as an option to ffmpeg.
    EXPECT_TRUE(list.last().toString().endsWith("-odd name.mp4"));
    // Together with the check above: the name is kept, but something stands before it, so the
    // argument no longer begins with the dash.
    EXPECT_NE(list.last().toString(), "-odd name.mp4");
}

TEST_F(OrvellaCliTest, RenderWritesTheProjectAndPrintsItsPath) {
    // Nothing here creates the exports folder, so the render has to. The blank in the name must
    // survive down to ffmpeg.
    const QString output = path("exports/final cut.mp4");
    const CliRun result = run({"render", project(output)});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The path is all that standard output holds, so a script can take it as it stands. Progress
    // goes to standard error.
    EXPECT_EQ(result.out, output + "\n");
    // Not a terminal: plain progress lines, the job's own messages.
    EXPECT_TRUE(result.err.contains("0% Starting timeline export.")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("Exporting timeline.")) << result.err.toStdString();
    // The size and the frame rate are the ones project() asks for: 90x160 at 10 fps.
    test::expectStreams(test::probeStreams(output), 90, 160, 10, 2, false);
}

TEST_F(OrvellaCliTest, FailuresGoToStandardErrorWithExitOne) {
    const QString good = project(path("out.mp4"));
    // Succeeds when asked for its version, so the tool is accepted and the failure comes from a
    // later call. That call prints 20 numbered lines, enough to show how many of them are passed
    // on.
    tools.write("ffmpeg",
                "[ \"$1\" = -version ] && exit 0\n"
                "i=1; while [ $i -le 20 ]; do echo \"problem $i\" >&2; i=$((i+1)); "
                "done\nexit 1");
    tools.write("ffprobe", "exit 0");
    const CliRun failing = run({"render", good}, true);
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_TRUE(failing.out.isEmpty());
    EXPECT_TRUE(
        failing.err.endsWith("problem 13\nproblem 14\nproblem 15\nproblem 16\nproblem "
                             "17\nproblem 18\nproblem 19\nproblem 20\n"))
        << failing.err.toStdString();
    EXPECT_FALSE(failing.err.contains("problem 12\n"));

    // ffmpeg quotes file names: their escape sequences must not reach the terminal.
    tools.write("ffmpeg",
                "[ \"$1\" = -version ] && exit 0\n"
                "printf 'cannot open \\033[2Jname\\tnow\\nsecond line\\n' >&2\nexit 1");
    const CliRun escaped = run({"render", good}, true);
    EXPECT_EQ(escaped.exitCode, 1);
    // Just the escape character is replaced: "\033[2J", which would clear the screen, is printed
    // as "?[2J". The tab and the line breaks stay, so messages of several lines remain readable.
    EXPECT_TRUE(escaped.err.endsWith("cannot open ?[2Jname\tnow\nsecond line\n"))
        << escaped.err.toStdString();

    tools.write("ffmpeg", "exit 0", false);
    const CliRun missing = run({"render", good}, true);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(tools.toolPath("ffmpeg") + " was not found. Install FFmpeg"))
        << missing.err.toStdString();
    // Holds for all three failed renders, as they share the project and so the output path.
    EXPECT_FALSE(QFile::exists(path("out.mp4")));
}

TEST_F(OrvellaCliTest, ProbePrintsWhatTheFileHas) {
    const QString silent = path("silent.mp4");
    // Made from a picture source alone, so there is no sound for probe to find.
    test::lavfiVideo(silent, "testsrc2=s=64x48:r=25:d=1");
    const CliRun withSound = run({"probe", clip()});
    ASSERT_EQ(withSound.exitCode, 0) << withSound.err.toStdString();
    const QJsonObject facts = QJsonDocument::fromJson(withSound.out.toUtf8()).object();
    // A margin, because the container's length follows the longer of its streams, and encoded
    // sound seldom ends exactly at 2 s.
    EXPECT_NEAR(facts["durationSeconds"].toDouble(), 2.0, 0.1);
    EXPECT_EQ(facts["frameRate"].toDouble(), 10.0);
    EXPECT_EQ(facts["width"].toInt(), 160);
    EXPECT_EQ(facts["height"].toInt(), 90);
    EXPECT_EQ(facts["hasAudio"].toBool(), true);
    EXPECT_EQ(QJsonDocument::fromJson(run({"probe", silent}).out.toUtf8())["hasAudio"].toBool(),
              false);

    // An audio file has no picture: its size is null, not 0.
    test::generateMedia({"-f", "lavfi", "-i", "sine=d=1", path("tone.m4a")});
    const QJsonObject tone =
        QJsonDocument::fromJson(run({"probe", path("tone.m4a")}).out.toUtf8()).object();
    // isNull is true for a JSON null but not for a missing key, so the keys must be present.
    EXPECT_TRUE(tone["width"].isNull());
    EXPECT_TRUE(tone["frameRate"].isNull());

    const CliRun failed = run({"probe", path("missing.mp4")});
    EXPECT_EQ(failed.exitCode, 1);
    // A script reading standard output gets nothing rather than half an answer.
    EXPECT_TRUE(failed.out.isEmpty());
    EXPECT_TRUE(failed.err.contains("missing.mp4")) << failed.err.toStdString();
}

TEST_F(OrvellaCliTest, ShortsRendersEverySourceAndPrintsEachPath) {
    const QString first = clip("first.mp4");
    // Created in the media folder, which is also the tool's working folder, so the bare name
    // further down finds it.
    clip("-second clip.mp4");
    // After "--" a name with a leading dash is a source, given relative to the working folder.
    const CliRun result =
        run({"shorts", first, "-o", path("out"), "--canvas", "square", "--style", "dark", "--end",
             "0:01", "--source-volume", "0.5", "--", "-second clip.mp4", "-second clip.mp4"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The name is made from the source's: its extension gives way to "_shorts.mp4", inside the
    // folder given with -o.
    const QString one = path("out/first_shorts.mp4");
    const QString two = path("out/-second clip_shorts.mp4");
    EXPECT_EQ(result.out, one + "\n" + two + "\n");  // the repeated source once
    EXPECT_TRUE(result.err.contains("Queued 2 videos.")) << result.err.toStdString();
    // The total counts the queue after the repeated source was dropped, so it is 2 and not 3.
    EXPECT_TRUE(result.err.contains("2/2 -second clip.mp4: Render complete."))
        << result.err.toStdString();
    // The square canvas gives 1080x1080, and --end 0:01 cuts the 2 s clip to 1 s.
    for (const QString& output : {one, two}) {
        const test::StreamFacts facts = test::probeStreams(output);
        EXPECT_EQ(facts.width, 1080);
        EXPECT_EQ(facts.height, 1080);
        EXPECT_NEAR(facts.videoSeconds, 1.0, 0.1);
    }
}

TEST_F(OrvellaCliTest, ShortsArgsAndTheWorkspacesStops) {
    const QString source = clip();
    const CliRun args = run({"shorts", source, clip("b.mp4"), "--args", "--interpolate", "fast"});
    ASSERT_EQ(args.exitCode, 0) << args.err.toStdString();
    // One line for each source, with a complete JSON array on it, so the output can be read line
    // by line.
    const QStringList lines = args.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) {
        const QJsonArray list = QJsonDocument::fromJson(line.toUtf8()).array();
        ASSERT_FALSE(list.isEmpty()) << line.toStdString();
        // The name of ffmpeg's motion interpolation filter, which shows that --interpolate reached
        // the filter graph of both sources.
        EXPECT_TRUE(line.contains("minterpolate")) << line.toStdString();
    }
    // The lines come in the order in which the sources were given.
    EXPECT_TRUE(lines[0].contains("clip_shorts.mp4"));
    EXPECT_TRUE(lines[1].contains("b_shorts.mp4"));

    struct Case {
        QStringList arguments;
        QString err;
    };
    // These command lines are well formed, so they end with 1 and not 2. In the second row 0:05
    // and 5 are the same moment; an end equal to the start leaves nothing to render and is
    // refused.
    const Case cases[] = {
        {{"shorts", source, "--start", "abc"}, "Trim start must use m:ss, for example 1:30.\n"},
        {{"shorts", source, "--start", "0:05", "--end", "5"},
         "Trim end must be greater than trim start.\n"},
        {{"shorts", source, "-o", " "}, "Choose an output path.\n"},
        // --args prints only what a render would run: it probes as the render does.
        {{"shorts", path("absent.mp4"), "--args"},
         "Could not read media metadata for " + path("absent.mp4") + ".\n"},
        {{"shorts", path("absent.mp4")},
         "Source video was not found: " + path("absent.mp4") + "\n"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.endsWith(c.err)) << result.err.toStdString();
        // The same message must not appear twice, for instance once as progress and again as the
        // final error.
        EXPECT_EQ(result.err.count(c.err), 1) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    const CliRun badPreset = run({"shorts", source, "--preset", path("absent.json")});
    // A preset that cannot be read ends with 2, as an unreadable project file does.
    EXPECT_EQ(badPreset.exitCode, 2);
    EXPECT_TRUE(badPreset.err.contains("absent.json")) << badPreset.err.toStdString();
}

TEST_F(OrvellaCliTest, ASavedPresetIsTheStartAndOptionsGoOnTop) {
    AutoEditPreset preset;
    preset.name = "Square and short";
    // Changes the canvas of a built-in preset, so that the square size in the arguments can only
    // have come from the file.
    preset.renderPreset = withResolution(RenderPreset::gameplayShort(), OutputResolution::square);
    preset.trimStartSeconds = 0.5;
    preset.trimEndSeconds = 1.5;
    test::writeFile(path("preset.json"), QByteArray::fromStdString(preset.toJson().dump()));

    // Uses --args, so the effect of the preset and the options can be read from ffmpeg's arguments
    // without rendering anything.
    const auto argumentsOf = [&](const QStringList& extra) {
        const CliRun result =
            run(QStringList{"shorts", clip(), "--preset", path("preset.json"), "--args"} + extra);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        QStringList list;
        for (const QJsonValue& value : QJsonDocument::fromJson(result.out.toUtf8()).array()) {
            list << value.toString();
        }
        return list;
    };
    // Gives the argument after the first occurrence of `option`. When the option is absent or
    // stands last, the result is a null string, so the comparison fails instead of reading past
    // the end.
    const auto valueAfter = [](const QStringList& list, const QString& option) {
        const qsizetype at = list.indexOf(option);
        return at >= 0 && at + 1 < list.size() ? list[at + 1] : QString();
    };
    const QStringList fromPreset = argumentsOf({});
    EXPECT_EQ(valueAfter(fromPreset, "-ss"), "0.5");
    // -t is a length and not an end point: from 0.5 to 1.5 is 1 second.
    EXPECT_EQ(valueAfter(fromPreset, "-t"), "1");
    EXPECT_TRUE(fromPreset.join(' ').contains("1080:1080")) << fromPreset.join(' ').toStdString();

    const QStringList overridden = argumentsOf({"--canvas", "landscape", "--start", "0:00"});
    // Only the start was overridden, so the preset's end of 1.5 still holds and the length grows
    // to 1.5 - 0 = 1.5 seconds.
    EXPECT_EQ(valueAfter(overridden, "-t"), "1.5");
    EXPECT_TRUE(overridden.join(' ').contains("1920:1080")) << overridden.join(' ').toStdString();

    // Valid JSON, but a list of presets where a single one is wanted.
    test::writeFile(path("list.json"), "{\"presets\": []}");
    const CliRun notOne = run({"shorts", clip(), "--preset", path("list.json")});
    EXPECT_EQ(notOne.exitCode, 2);
    EXPECT_TRUE(notOne.err.contains("one preset object")) << notOne.err.toStdString();
}

TEST_F(OrvellaCliTest, InterruptingARenderStopsFfmpegAndDeletesThePartialFile) {
    // At full speed the tiny clip could be finished before the signal arrives.
    slowRealTools();
    struct Case {
        const char* name;
        int signal;
        bool shorts;
    };
    const Case cases[] = {{"Ctrl+C during a project export", SIGINT, false},
                          {"SIGTERM during a short", SIGTERM, true},
                          {"the terminal closing", SIGHUP, false}};
    for (const Case& c : cases) {
        // The previous case left its process id here. Without the removal, renderAlive could
        // answer for that old render.
        QFile::remove(tools.path() + "/render.pid");
        const QString output = path(c.shorts ? "short.mp4" : "export.mp4");
        QProcess* process = start(c.shorts ? QStringList{"shorts", clip(), "-o", output}
                                           : QStringList{"render", project(output)},
                                  true);
        // Both conditions are needed: ffmpeg must be running and must have created its file, or
        // there would be nothing to stop and nothing to delete.
        ASSERT_TRUE(test::waitUntil([&] { return renderAlive() && QFile::exists(output); }, 30000))
            << c.name;
        ::kill(static_cast<pid_t>(process->processId()), c.signal);
        ASSERT_TRUE(process->waitForFinished(20000)) << c.name;
        // The tool has to catch the signal, clean up and exit by itself; dying from the signal
        // would be reported as a crash.
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << c.name;
        // The same code for all three signals, so a caller can tell a canceled render without
        // knowing what stopped it.
        EXPECT_EQ(process->exitCode(), 130) << c.name;
        EXPECT_TRUE(process->readAllStandardOutput().isEmpty()) << c.name;
        EXPECT_TRUE(process->readAllStandardError().endsWith("Render canceled.\n")) << c.name;
        EXPECT_FALSE(QFile::exists(output)) << c.name;
        // Asked once, without waiting: ffmpeg must already be gone when the tool has exited.
        EXPECT_FALSE(renderAlive()) << c.name;
    }
}

TEST_F(OrvellaCliTest, FfmpegDoesNotOutliveAKilledTool) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the parent-death signal is Linux's";
#endif
    // The slowed render is what makes the short wait at the end meaningful, as ffmpeg would
    // otherwise finish on its own at once.
    slowRealTools();
    const QString output = path("export.mp4");
    QProcess* process = start({"render", project(output)}, true);
    // The render has to be under way before the kill. SIGKILL leaves the tool no chance to stop
    // ffmpeg, so the system has to do it.
    ASSERT_TRUE(test::waitUntil([&] { return renderAlive() && QFile::exists(output); }, 30000));
    ::kill(static_cast<pid_t>(process->processId()), SIGKILL);
    ASSERT_TRUE(process->waitForFinished(20000));
    // Well before the 2 s clip would have finished on its own.
    EXPECT_TRUE(test::waitUntil([&] { return !renderAlive(); }, 1000));
}

TEST(ProgressDisplayTest, LinesForATerminalAndForALog) {
    // The percentage is cut and not rounded: 45.6 shows as 45.
    EXPECT_EQ(cli::ProgressDisplay::plainLine("Rendering video.", 0.456), "45% Rendering video.");
    EXPECT_EQ(cli::ProgressDisplay::plainLine("Queued", std::nullopt), "Queued");
    // Half done after 12 s means about 12 s to go, and 10 of the bar's 20 cells are filled. The
    // last argument is the width of the terminal.
    const std::string bar = cli::ProgressDisplay::barLine("Rendering video.", 0.5, 12, 80);
    // rfind from position 0 returns 0 exactly when the text starts with this.
    EXPECT_EQ(
        bar.rfind("[##########----------]  50%  0:12 elapsed  0:12 left  Rendering video.", 0), 0u)
        << bar;
    // At 2 % after 1 s the same sum would promise 49 s more, from far too little to go on, so the
    // time left is not shown.
    const std::string early = cli::ProgressDisplay::barLine("Rendering video.", 0.02, 1, 80);
    EXPECT_EQ(early.find(" left"), std::string::npos) << early;
    EXPECT_NE(early.find("  2%  0:01 elapsed  Rendering video."), std::string::npos) << early;
    // A line longer than the terminal would wrap, and redrawing it in place would no longer work.
    EXPECT_LE(
        cli::ProgressDisplay::barLine("a long message that goes on and on", 0.5, 12, 40).size(),
        40u);
    // Control characters, line breaks included, become "?", so a file name cannot split a progress
    // line or steer the terminal. The two bytes of the UTF-8 letter at the end pass unchanged.
    EXPECT_EQ(cli::Console::printable("1/2 a\x1b[2Jb\rc\nd.mp4: \xC3\xA9"),
              "1/2 a?[2Jb?c?d.mp4: \xC3\xA9");
    // With true, tabs and line feeds are kept for texts of several lines, while the carriage
    // return and the delete character are still replaced.
    EXPECT_EQ(cli::Console::printable("one\ttwo\r\nthree\x7f", true), "one\ttwo?\nthree?");
    // Hours appear once they are needed, and the minutes are then padded: 3723 = 3600 + 2 * 60 + 3
    // gives 1:02:03.
    const struct {
        double seconds;
        const char* text;
    } clocks[] = {{7, "0:07"}, {750, "12:30"}, {3723, "1:02:03"}};
    for (const auto& c : clocks) {
        EXPECT_EQ(cli::ProgressDisplay::clockText(c.seconds), c.text);
    }
}

}  // namespace
}  // namespace orvella
