/*
 * Saves and opens edit projects on the real file system, with a fresh temporary folder and a store
 * with default limits for each test. Many tests save a sample project, then either read the raw
 * bytes to pin the written form or open the file again and compare it with the original. Others
 * write hand-made bytes and check the refusal message, or the defaults that stand in for unusable
 * values. The remaining ones look at how a save replaces a file and what is left on disk when it
 * fails.
 */
#include "application/editing/project_store.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef __linux__
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace orvella {
namespace {

// EXPECT rather than ASSERT, because ASSERT can only return from a void function. If the open
// fails, the failure is recorded and the caller gets empty bytes.
QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A failed ASSERT leaves only this helper, not the calling test. The file is closed when the
// function returns, so the bytes are flushed before the store opens it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// One video clip and one text clip, so a round trip covers both kinds. The ids and values are
// fixed, so two separate calls give equal projects; the tests compare an opened file with a second
// call.
ManualEditProject sampleProject() {
    ManualEditProject project;
    project.outputPath = "/exports/final cut.mp4";
    project.clips.push_back(
        TimelineClip::fromPath("1", "/media/a.mp4", 0, TimelineClipType::video, 8, 0));
    TimelineClip title;
    title.id = "2";
    title.type = TimelineClipType::text;
    title.name = "Title";
    title.text = TextSpec::newOverlay();
    project.clips.push_back(title);
    return project;
}

class ProjectStoreTest : public ::testing::Test {
protected:
    // Only joins names and creates nothing, so a name with slashes points into folders that the
    // store itself has to make.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Removed with its contents when the fixture goes. Tests can therefore reuse names such as
    // promo.orvproj without seeing each other's files.
    QTemporaryDir dir_;
    ProjectStore store_;
};

TEST_F(ProjectStoreTest, FinalPathAppendsTheExtensionUnlessPresentInAnyCase) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // The extension is appended, never swapped in: clip.mp4 becomes clip.mp4.orvproj. The match
    // ignores case but must reach the very end, so a trailing space after .orvproj earns a second
    // extension.
    for (const auto& c :
         {Case{"C:\\Work\\promo", "C:\\Work\\promo.orvproj"},
          Case{"promo.Orvproj", "promo.Orvproj"}, Case{"promo.ORVPROJ", "promo.ORVPROJ"},
          Case{"x", "x.orvproj"}, Case{"clip.mp4", "clip.mp4.orvproj"},
          Case{"promo.orvproj ", "promo.orvproj .orvproj"}}) {
        EXPECT_EQ(ProjectStore::finalPath(QString::fromUtf8(c.input)).toStdString(), c.expected);
    }
}

TEST_F(ProjectStoreTest, SaveCreatesFoldersAndWritesTheDocumentForm) {
    const auto saved = store_.save(sampleProject(), path("new/deeper/promo"));
    ASSERT_TRUE(saved) << saved.message();
    EXPECT_EQ(saved.value(), path("new/deeper/promo.orvproj"));

    const QByteArray text = readAll(saved.value());
    EXPECT_TRUE(text.startsWith("{\n  \"schemaVersion\": 1,\n  \"outputPath\": "));
    EXPECT_TRUE(text.endsWith("}\n"));
    EXPECT_FALSE(text.endsWith("}\n\n"));
    // Indentation is two spaces a level, so a clip's members sit six in: document, list, clip. A
    // whole number of seconds keeps its decimal, 8.0.
    EXPECT_TRUE(text.contains("\n      \"trimEndSeconds\": 8.0,\n"));
    EXPECT_TRUE(text.contains("\"timelineDurationSeconds\": null,\n  \"clips\": [\n"));

    const auto opened = store_.open(saved.value());
    ASSERT_TRUE(opened) << opened.message();
    EXPECT_EQ(opened.value(), sampleProject());
}

TEST_F(ProjectStoreTest, EmptyClipListIsWrittenAsBrackets) {
    ASSERT_TRUE(store_.save(ManualEditProject{}, path("empty.orvproj")));
    // An empty list stays on its member's line instead of being broken across two.
    EXPECT_TRUE(readAll(path("empty.orvproj")).endsWith("\"clips\": []\n}\n"));
}

TEST_F(ProjectStoreTest, OddPathsRoundTrip) {
    // Two of these names contain a slash, so a folder with spaces or non-ASCII letters must be
    // created too. Three lack the extension, which is why the file is opened by the path the save
    // returned.
    for (const char* name : {"with space/it's \"quoted\".orvproj", "-leading-dash",
                             "Ünïcødé 字幕 🎬/clip", "semi;colon,comma[1]"}) {
        const auto saved = store_.save(sampleProject(), path(QString::fromUtf8(name)));
        ASSERT_TRUE(saved) << name << ": " << saved.message();
        const auto opened = store_.open(saved.value());
        ASSERT_TRUE(opened) << name << ": " << opened.message();
        EXPECT_EQ(opened.value(), sampleProject());
    }
}

TEST_F(ProjectStoreTest, OpenRefusesDocumentsThatAreNotProjects) {
    struct Case {
        const char* label;
        QByteArray content;
        std::string expectedPart;
    };
    // The first three parse but have the wrong root, the next two do not parse. In the Latin-1
    // case the byte e9 is followed by a full stop, which is not valid UTF-8. The deep case has
    // matching brackets, so its 100000 levels against a limit of 256 are the only thing wrong with
    // it.
    const Case cases[] = {
        {"list", "[]", "Project file must contain a JSON object."},
        {"number", "42", "Project file must contain a JSON object."},
        {"text", "\"x\"", "Project file must contain a JSON object."},
        {"words", "not a project", "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
        {"latin-1", "{\"outputPath\": \"caf\xe9.mp4\"}", "is not UTF-8 text"},
        {"deep", QByteArray(100000, '[') + QByteArray(100000, ']'), "nested more than 256 levels"},
    };
    for (const auto& c : cases) {
        const QString file = path(QString::fromUtf8(c.label) + ".orvproj");
        writeFile(file, c.content);
        const auto opened = store_.open(file);
        ASSERT_FALSE(opened) << c.label;
        EXPECT_NE(opened.message().find(c.expectedPart), std::string::npos)
            << c.label << ": " << opened.message();
    }
}

TEST_F(ProjectStoreTest, OpenReportsMissingFilesAndFolders) {
    const auto missing = store_.open(path("nothing.orvproj"));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.message().find("nothing.orvproj"), std::string::npos);
    EXPECT_NE(missing.message().find("does not exist"), std::string::npos);

    const auto folder = store_.open(dir_.path());
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.message().find("is a folder"), std::string::npos);
}

TEST_F(ProjectStoreTest, OpenRefusesOversizedFilesBeforeReadingThem) {
    const ProjectStore small({.maxBytes = 1000, .maxDepth = 256});
    // One byte over the limit. Blanks would not parse either, so a message about size shows that
    // the size check came first.
    writeFile(path("big.orvproj"), QByteArray(1001, ' '));
    const auto opened = small.open(path("big.orvproj"));
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.message().find("too large (1001 bytes; the limit is 1000 bytes)"),
              std::string::npos)
        << opened.message();
}

TEST_F(ProjectStoreTest, HundredMegabytesOfGarbageFailCleanly) {
    QByteArray garbage(100 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < garbage.size(); i += 4096) {
        garbage[i] = static_cast<char>(i * 31);
    }
    writeFile(path("garbage.orvproj"), garbage);
    const auto opened = store_.open(path("garbage.orvproj"));
    // Any failure with a message will do; the test does not fix which check refuses the file.
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.message().empty());
}

TEST_F(ProjectStoreTest, HostileMembersTakeDefaultsInsteadOfFailing) {
    writeFile(path("hostile.orvproj"), R"({
        "width": 1e300, "height": -99999999999999999999, "frameRate": "NaN",
        "outputPath": ["x"], "backgroundHexColor": {"a": 1}, "blurredBackgroundEnabled": 1,
        "timelineDurationSeconds": "Infinity",
        "clips": [null, "clip", 7, [1, 2], {"trackIndex": 1e30, "volume": "nan", "text": []}]
    })");
    const auto opened = store_.open(path("hostile.orvproj"));
    ASSERT_TRUE(opened) << opened.message();
    const ManualEditProject& p = opened.value();
    // Unusable numbers fall back to 1080, 1920 and 60. A list or object where text belongs is kept
    // as compact JSON text, and the number 1 counts as true.
    EXPECT_EQ(p.width, 1080);
    EXPECT_EQ(p.height, 1920);
    EXPECT_EQ(p.frameRate, 60);
    EXPECT_EQ(p.outputPath, "[\"x\"]");
    EXPECT_EQ(p.backgroundHexColor, "{\"a\":1}");
    EXPECT_TRUE(p.blurredBackgroundEnabled);
    EXPECT_FALSE(p.timelineDurationSeconds);
    // Entries that are not objects still yield a clip each, so the object keeps index 4.
    ASSERT_EQ(p.clips.size(), 5u);
    EXPECT_EQ(p.clips[4].trackIndex, 0);
    EXPECT_EQ(p.clips[4].volume, 1);
    // The text is optional, so this comparison also requires it to be present: an empty list gives
    // a default text, not none.
    EXPECT_EQ(p.clips[4].text, TextSpec{});
}

TEST_F(ProjectStoreTest, LegacyFlatMembersAreUnderstood) {
    const auto opened =
        store_.open(QStringLiteral(ORVELLA_TEST_FIXTURES_DIR "/legacy_flat_keys.orvproj"));
    ASSERT_TRUE(opened) << opened.message();
    const ManualEditProject& p = opened.value();
    EXPECT_EQ(p.frameRate, 30);
    ASSERT_EQ(p.clips.size(), 2u);
    const TimelineClip& video = p.clips[0];
    EXPECT_EQ(video.name, "beach day.mp4");
    EXPECT_EQ(video.transform, (ClipTransform{0.1, -0.2, 1.25, 0.9}));
    EXPECT_EQ(video.colorGrade.saturation, 1.3);
    EXPECT_EQ(video.colorGrade.lutId, "cinematic");
    EXPECT_EQ(video.colorGrade.lutIntensity, 0.6);
    EXPECT_EQ(video.motion.speed, 2);
    EXPECT_TRUE(video.motion.reverse);
    EXPECT_TRUE(video.motion.motionBlur);
    EXPECT_EQ(video.effects.sharpness, 0.4);
    EXPECT_EQ(video.audio, (ClipAudio{0.5, 1, true, VoiceEffect::echo}));
    EXPECT_EQ(video.transition, TimelineTransition::dissolve);
    EXPECT_EQ(video.durationSeconds(), 4);
    ASSERT_TRUE(p.clips[1].text);
    EXPECT_EQ(p.clips[1].text->content, "Sunset vibes");
    EXPECT_EQ(p.clips[1].text->colorHex, "FFD400");
    EXPECT_EQ(p.enabledTextClips().size(), 1u);

    // Saved again, the flat members become nested records.
    const auto resaved = store_.save(p, path("upgraded"));
    // The copy goes to the temporary folder, leaving the shared fixture untouched.
    ASSERT_TRUE(resaved);
    const auto reopened = store_.open(resaved.value());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened.value(), p);
    // Checked in the raw bytes, since flat members written back would reopen as an equal project
    // too.
    EXPECT_TRUE(readAll(resaved.value()).contains("\"motion\": {\n        \"motionBlur\": true,"));
}

// A reader holding the old file keeps seeing the old content: the save made a
// new file and renamed it into place rather than rewriting the old one.
TEST_F(ProjectStoreTest, SaveReplacesTheFileInsteadOfRewritingIt) {
    const QString file = path("promo.orvproj");
    ASSERT_TRUE(store_.save(ManualEditProject{}, file));
    const QByteArray before = readAll(file);
    // Opened before the second save but not read until after it, so what it returns comes from the
    // file it holds.
    QFile held(file);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));

    ASSERT_TRUE(store_.save(sampleProject(), file));
    EXPECT_EQ(held.readAll(), before);
    EXPECT_NE(readAll(file), before);
}

#ifdef __linux__
// A disk that fills up mid-save: the write fails, the caller hears about it,
// and the previous project is still there, whole.
TEST_F(ProjectStoreTest, FailedWriteLeavesThePreviousFileIntact) {
    const QString file = path("promo.orvproj");
    ASSERT_TRUE(store_.save(sampleProject(), file));
    const QByteArray before = readAll(file);

    ManualEditProject big = sampleProject();
    // The limit below is 16384 bytes, about 82 for each of these 200 clips. The written clips need
    // more, so the save hits it partway.
    for (int i = 0; i < 200; ++i) {
        big.clips.push_back(TimelineClip::fromPath(std::to_string(i), "/m/b.mp4", 1,
                                                   TimelineClipType::video, 8, i));
    }
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an error
    // that the store can report.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // afterwards.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto saved = store_.save(big, file);
    // Restored before any assertion, because a failing ASSERT would return early and leave the
    // limit in force for later tests.
    setrlimit(RLIMIT_FSIZE, &original);
    signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("Could not write"), std::string::npos) << saved.message();
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"promo.orvproj"});
}
#endif

TEST_F(ProjectStoreTest, SaveIntoAFileInsteadOfAFolderFails) {
    // The save has to make a folder named blocker, which cannot be done while a plain file holds
    // that name.
    writeFile(path("blocker"), "x");
    const auto saved = store_.save(sampleProject(), path("blocker/promo"));
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("blocker"), std::string::npos) << saved.message();
}

}  // namespace
}  // namespace orvella
