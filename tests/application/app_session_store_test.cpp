/*
 * Checks, on real files in a temporary folder, how the session store reads, writes and protects
 * the one JSON document holding the profiles, the projects and the tutorial flag. The fixture
 * points APPDATA at that folder and gives the store a manual clock with an id source on it, so
 * invented ids and times are exact numbers. Tests plant raw bytes or save samples, then compare
 * what loads or the text on disk. Saving replaces the lists and keeps the flag, while marking sets
 * the flag and keeps the other members. Other tests make access fail or overlap and expect the
 * earlier document to survive.
 */
#include "application/library/app_session_store.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/storage/document_lock.h"
#include "support/file_test_support.h"
#include "testing/fixed_environment.h"
#include "testing/manual_clock.h"

#ifdef __linux__
#include <unistd.h>
#endif

namespace orvella {
namespace {

using test::readFile;
using test::writeFile;

// 2024-12-15T09:30:05.123456Z
constexpr std::int64_t kNowMicros = 1734255005123456;
// Kept to the microsecond, because a fresh id is the microsecond count itself and written times
// carry six decimals.
const std::chrono::system_clock::time_point kNow{std::chrono::microseconds(kNowMicros)};

// The quotes need escaping in JSON, and the umlaut and the CJK characters must survive as UTF-8.
std::vector<UserProfile> sampleProfiles() {
    return {{"1734220800000000", "Ana \"Cuts\" Lima"}, {"1734220800000001", "Jörg 字幕"}};
}

// The two projects differ where the format has a choice: the first leaves its pipeline and file
// path at their defaults, the second sets both, with backslashes to escape. Their times cover
// whole seconds, two and six decimals, and a zone offset.
std::vector<ProjectSummary> sampleProjects() {
    ProjectSummary beach;
    beach.id = "1734220900000000";
    beach.name = "Beach day";
    beach.ownerId = "1734220800000000";
    beach.createdAt = *DateTime::parse("2024-12-15T09:30:00");
    beach.lastOpenedAt = *DateTime::parse("2024-12-16T18:05:07.25");
    ProjectSummary trailer;
    trailer.id = "1734221000000000";
    trailer.name = "Trailer";
    trailer.pipeline = ProjectPipeline::custom;
    trailer.ownerId = "1734220800000001";
    trailer.createdAt = *DateTime::parse("2024-12-15T10:00:00.000123");
    trailer.lastOpenedAt = *DateTime::parse("2024-12-17T09:00:00+01:00");
    trailer.projectFilePath = "C:\\Users\\Jörg\\Videos\\Trailer.orvproj";
    return {beach, trailer};
}

// The local wall-clock text of the test clock's instant, worked out by Qt.
std::string localNowText() {
    // Qt's times stop at milliseconds, so the division drops three digits: 1734255005123456
    // becomes 1734255005123, printed as ".123", and the fixed "456" restores the rest as
    // ".123456". Local time is used so that the expectation holds in whatever zone the test runs.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(kNowMicros / 1000);
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")).toStdString() + "456";
}

class AppSessionStoreTest : public ::testing::Test {
protected:
    QString sessionPath() const { return dir_.filePath(QStringLiteral("Orvella/session.json")); }
    QString sessionText() const { return QString::fromUtf8(readFile(sessionPath())); }
    // Goes round the store, so a test can plant bytes that the store itself would not write.
    void writeSession(const QByteArray& bytes) const { writeFile(sessionPath(), bytes); }
    // Names of the files kept aside next to session.json.
    QStringList keptAside() const {
        return QDir(dir_.filePath(QStringLiteral("Orvella")))
            .entryList({QStringLiteral("session.json.corrupt-*")}, QDir::Files);
    }
    // A failed load is recorded with its message and answered as an empty library, so the test
    // goes on to its own checks. Tests that expect a failure call load() directly.
    AppSessionStore::Library loaded(const AppSessionStore& store) const {
        auto library = store.load();
        EXPECT_TRUE(library) << library.message();
        return library ? std::move(library).value() : AppSessionStore::Library{};
    }
    // False can also mean that the reading failed, but then the expectation above it has already
    // failed the test.
    bool tutorialCompleted() const {
        const auto completed = store_.hasCompletedTutorial();
        EXPECT_TRUE(completed) << completed.message();
        return completed && completed.value();
    }

    // The order matters: the environment takes the folder's path, the ids take the clock, and the
    // store takes all three. Further stores made in the tests share the same clock and ids.
    QTemporaryDir dir_;
    FixedEnvironment environment_{{{QStringLiteral("APPDATA"), dir_.path()}}, dir_.path()};
    ManualClock clock_{kNow};
    IdSource ids_{clock_};
    AppSessionStore store_{environment_, clock_, ids_};
};

TEST_F(AppSessionStoreTest, WithoutAFileTheLibraryIsEmptyAndMarkingCreatesIt) {
    EXPECT_EQ(store_.filePath(), sessionPath());
    const auto library = loaded(store_);
    EXPECT_TRUE(library.profiles.empty());
    EXPECT_TRUE(library.projects.empty());
    EXPECT_FALSE(tutorialCompleted());
    // Reading alone must leave no trace on disk; the folder appears with the first write.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("Orvella"))));

    ASSERT_TRUE(store_.markTutorialCompleted());
    // Marking writes just what it needs: no empty lists are added. The text also fixes the
    // two-space indent and the closing newline.
    EXPECT_EQ(sessionText(), "{\n  \"schemaVersion\": 2,\n  \"tutorialCompleted\": true\n}\n");
    EXPECT_TRUE(tutorialCompleted());
    // Nothing but the document is left behind: no temporary or lock files.
    EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("Orvella"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("session.json")});
}

TEST_F(AppSessionStoreTest, SavedDocumentMatchesTheGoldenFileAndLoadsBack) {
    ASSERT_TRUE(store_.markTutorialCompleted());
    const auto saved = store_.save(sampleProfiles(), sampleProjects());
    ASSERT_TRUE(saved) << saved.message();
    // Compared as bytes, so a change in member order, indentation or escaping fails here even if
    // the document would still load back equal.
    EXPECT_EQ(readFile(sessionPath()),
              readFile(QStringLiteral(ORVELLA_TEST_FIXTURES_DIR "/session_golden.json")));

    const auto library = loaded(store_);
    EXPECT_EQ(library.profiles, sampleProfiles());
    EXPECT_EQ(library.projects, sampleProjects());
}

TEST_F(AppSessionStoreTest, EmptyListsAreWrittenAsBrackets) {
    // Unlike marking, a save writes every member, including a false flag, and an empty list stays
    // on one line.
    ASSERT_TRUE(store_.save({}, {}));
    EXPECT_EQ(sessionText(),
              "{\n  \"schemaVersion\": 2,\n  \"tutorialCompleted\": false,\n  \"profiles\": [],\n"
              "  \"projects\": []\n}\n");
}

TEST_F(AppSessionStoreTest, UnreadableDocumentsLoadAsAFreshLibrary) {
    // The small limit lets 5000 spaces make a document too large; that last case is well formed,
    // so its size alone is what makes it unreadable.
    const AppSessionStore small(environment_, clock_, ids_, {.limits = {.maxBytes = 4096}});
    // Covers roots that are no object, plain text, an empty file, a document cut short, a byte
    // that is not valid UTF-8, deep nesting and excess size. Several hold a true flag, which shows
    // that nothing is picked out of a document that fails as a whole.
    const QByteArray cases[] = {
        "[]",
        "[{\"profiles\": []}]",
        "42",
        "\"session\"",
        "null",
        "plain words, not JSON",
        "",
        "{\"tutorialCompleted\": true, \"profiles\": [{\"id\": \"1\"",
        "{\"tutorialCompleted\": true, \"profiles\": [{\"name\": \"caf\xe9\"}]}",
        QByteArray(300, '[') + QByteArray(300, ']'),
        "{\"tutorialCompleted\": true, \"profiles\": [" + QByteArray(5000, ' ') + "]}",
    };
    for (const QByteArray& content : cases) {
        writeSession(content);
        const auto library = loaded(small);
        EXPECT_TRUE(library.profiles.empty()) << content.left(60).toStdString();
        EXPECT_TRUE(library.projects.empty()) << content.left(60).toStdString();
        const auto completed = small.hasCompletedTutorial();
        // An unreadable document is not an error for the caller: the question succeeds and the
        // answer is false.
        ASSERT_TRUE(completed) << completed.message();
        EXPECT_FALSE(completed.value()) << content.left(60).toStdString();
    }
}

// A library that cannot be read is never silently destroyed: the first write
// over it moves it aside, byte for byte, and only then writes the new one.
TEST_F(AppSessionStoreTest, AnUnreadableDocumentIsKeptAsideBeforeTheFirstWriteOverIt) {
    // Cut off in the middle of a member name, as a half-written file would be.
    const QByteArray truncated = "{\"schemaVersion\": 2, \"profiles\": [{\"id\": \"1\", \"na";
    writeSession(truncated);
    ASSERT_TRUE(loaded(store_).profiles.empty());

    ASSERT_TRUE(store_.save(sampleProfiles(), {}));
    EXPECT_EQ(loaded(store_).profiles, sampleProfiles());
    // The copy's name carries the local time of the test clock down to the millisecond, so for
    // this instant it ends in "-123".
    const QString stamp = QDateTime::fromMSecsSinceEpoch(kNowMicros / 1000)
                              .toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    ASSERT_EQ(keptAside(), QStringList{QStringLiteral("session.json.corrupt-") + stamp});
    EXPECT_EQ(readFile(dir_.filePath(QStringLiteral("Orvella/") + keptAside().front())), truncated);

    // A readable document is replaced without a copy.
    ASSERT_TRUE(store_.save({}, {}));
    // The count stays at one: the document just replaced was written by the store and could be
    // read.
    EXPECT_EQ(keptAside().size(), 1);
}

TEST_F(AppSessionStoreTest, EveryKindOfUnreadableDocumentIsKeptAsideByBothWrites) {
    const QByteArray cases[] = {"[1, 2]", "words", "", "{\"name\": \"caf\xe9\"}",
                                QByteArray(300, '[') + QByteArray(300, ']')};
    int expected = 0;
    for (const QByteArray& content : cases) {
        for (const bool mark : {false, true}) {
            writeSession(content);
            // The copies are named after the clock. Without this step, two of them would want the
            // same name, as a manual clock does not move by itself.
            clock_.advance(std::chrono::seconds(1));
            const Status written = mark ? store_.markTutorialCompleted() : store_.save({}, {});
            ASSERT_TRUE(written) << written.message();
            // Each of the five contents is planted twice, once for saving and once for marking, so
            // ten copies have gathered by the end.
            EXPECT_EQ(keptAside().size(), ++expected) << content.left(20).toStdString();
            // Nothing can be carried over from an unreadable document, so the flag is true just
            // where the write was the marking.
            EXPECT_EQ(tutorialCompleted(), mark);
        }
    }
}

TEST_F(AppSessionStoreTest, SaveKeepsTheTutorialFlagOnlyWhenItIsTheJsonTrue) {
    struct Case {
        const char* document;
        bool kept;
    };
    // Strings, numbers and null are not converted to a flag. Where the member appears twice the
    // first one counts, so true followed by false is kept as true.
    const Case cases[] = {
        {R"({"tutorialCompleted": true})", true},
        {R"({"tutorialCompleted": "true"})", false},
        {R"({"tutorialCompleted": 1})", false},
        {R"({"tutorialCompleted": null})", false},
        {R"({"tutorialCompleted": true, "tutorialCompleted": false})", true},
        {R"({"schemaVersion": 2})", false},
    };
    for (const auto& c : cases) {
        writeSession(c.document);
        EXPECT_EQ(tutorialCompleted(), c.kept) << c.document;
        // The save has to reach the same verdict as the reading before it, and it writes that
        // verdict as a plain true or false.
        ASSERT_TRUE(store_.save({}, sampleProjects()));
        EXPECT_EQ(tutorialCompleted(), c.kept) << c.document;
        EXPECT_TRUE(sessionText().startsWith(
            QStringLiteral("{\n  \"schemaVersion\": 2,\n  \"tutorialCompleted\": %1,\n")
                .arg(c.kept ? "true" : "false")))
            << c.document;
    }
    // The last case left the flag false, so these two writes show that a flag set by marking
    // survives a save that brings new lists.
    ASSERT_TRUE(store_.markTutorialCompleted());
    ASSERT_TRUE(store_.save(sampleProfiles(), {}));
    EXPECT_TRUE(tutorialCompleted());
}

TEST_F(AppSessionStoreTest, MarkingKeepsOtherMembersWhereTheyStandAndSaveDropsThem) {
    // The planted document mixes an old version number, an unknown member, a list member of the
    // wrong type and a repeated name. Marking raises the version and sets the flag in their
    // places, leaves "profiles" as the string it was, and keeps the first "theme" alone.
    writeSession(R"({"schemaVersion": 1, "projects": [], "tutorialCompleted": false,
        "theme": {"accent": "#FF0066", "sizes": [1, 2.5, null], "empty": {}},
        "profiles": "x", "theme": "second theme is never read"})");
    ASSERT_TRUE(store_.markTutorialCompleted());
    EXPECT_EQ(sessionText(), R"({
  "schemaVersion": 2,
  "projects": [],
  "tutorialCompleted": true,
  "theme": {
    "accent": "#FF0066",
    "sizes": [
      1,
      2.5,
      null
    ],
    "empty": {}
  },
  "profiles": "x"
}
)");

    // A save builds the document from its own members, so the unknown one goes while the flag is
    // carried over.
    ASSERT_TRUE(store_.save(sampleProfiles(), {}));
    EXPECT_FALSE(sessionText().contains(QStringLiteral("theme")));
    EXPECT_TRUE(tutorialCompleted());

    // Members that are missing are appended after the existing ones, the version first and then
    // the flag.
    writeSession(R"({"extra": [true]})");
    ASSERT_TRUE(store_.markTutorialCompleted());
    EXPECT_EQ(sessionText(),
              "{\n  \"extra\": [\n    true\n  ],\n  \"schemaVersion\": 2,\n"
              "  \"tutorialCompleted\": true\n}\n");
}

TEST_F(AppSessionStoreTest, OddEntriesReadAndWriteBackConsistently) {
    // A numeric id is taken as its text, "Custom" with a capital is not a known pipeline and falls
    // back to simple, and a path that is no string counts as none. The missing creation time
    // becomes the clock's now.
    writeSession(R"({"profiles": [{"id": 7, "name": "Seven"}, {"name": "No id"}],
        "projects": [{"id": "p", "pipeline": "Custom", "projectFilePath": 5,
                      "lastOpenedAt": "2024-12-16T18:05:07.250"}]})");
    const auto first = loaded(store_);
    ASSERT_EQ(first.profiles.size(), 2u);
    EXPECT_EQ(first.profiles[0].id, "7");
    // The first invented id is the clock's microsecond count; while the clock stands still the
    // next one is one higher, as the second load below shows.
    EXPECT_EQ(first.profiles[1].id, std::to_string(kNowMicros));
    ASSERT_EQ(first.projects.size(), 1u);
    const ProjectSummary& project = first.projects[0];
    EXPECT_EQ(project.pipeline, ProjectPipeline::simple);
    EXPECT_FALSE(project.projectFilePath);
    EXPECT_EQ(project.createdAt.toString(), localNowText());

    // A profile without an identity gets a new one on every load, also while
    // the clock stands still.
    EXPECT_EQ(loaded(store_).profiles[1].id, std::to_string(kNowMicros + 1));

    // Once saved, the invented id and creation time are in the document, so later loads agree with
    // each other.
    ASSERT_TRUE(store_.save(first.profiles, first.projects));
    const QString text = sessionText();
    EXPECT_TRUE(text.contains(QStringLiteral("\"id\": \"7\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"pipeline\": \"simple\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"projectFilePath\": null")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("\"createdAt\": \"%1\"").arg(QString::fromStdString(localNowText()))));
    EXPECT_EQ(loaded(store_).projects, first.projects);
}

TEST_F(AppSessionStoreTest, HostileDocumentsLoadAsDefaultsWithoutFailing) {
    // Two hundred nested arrays serve as a project's name, which must come back as the same text.
    QByteArray deepName = QByteArray(200, '[') + QByteArray(200, ']');
    writeSession(R"({"schemaVersion": "two", "tutorialCompleted": [true],
        "profiles": [null, 5, "x", [1], {"id": {"a": 1}, "name": [1, 2]}, {"id": 1e400}],
        "projects": [7, {"id": [], "name": {}, "pipeline": 1, "ownerId": false, "createdAt": 5,
                         "lastOpenedAt": {}, "projectFilePath": []},
                     {"name": )" +
                 deepName + R"(, "createdAt": "9999999-01-01"}]})");
    const auto library = loaded(store_);
    // Entries that are no objects are not dropped: each becomes a profile with default values, so
    // the count matches the document.
    ASSERT_EQ(library.profiles.size(), 6u);
    // Ids are handed out in reading order, and just where one is missing. Entries 0 to 3 take the
    // clock's count plus 0 to 3, entry 4 has a value of its own and takes none, entry 5 takes plus
    // 4, and the first project takes plus 5.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(library.profiles[i].name, "Creator");
        EXPECT_EQ(library.profiles[i].id, std::to_string(kNowMicros + i));
    }
    // A structured value where text is expected is kept as its compact JSON text, without spaces.
    EXPECT_EQ(library.profiles[4].id, R"({"a":1})");
    EXPECT_EQ(library.profiles[4].name, "[1,2]");
    EXPECT_EQ(library.profiles[5].id, std::to_string(kNowMicros + 4));  // 1e400 reads as null
    ASSERT_EQ(library.projects.size(), 3u);
    ProjectSummary defaults;
    defaults.id = std::to_string(kNowMicros + 5);
    // Both times fall back to the same instant, the clock's now, when the entry gives none.
    defaults.createdAt = defaults.lastOpenedAt = *DateTime::parse(localNowText());
    EXPECT_EQ(library.projects[0], defaults);
    const ProjectSummary& odd = library.projects[1];
    EXPECT_EQ(odd.id, "[]");
    EXPECT_EQ(odd.name, "{}");
    EXPECT_EQ(odd.ownerId, "false");
    EXPECT_EQ(odd.pipeline, ProjectPipeline::simple);
    EXPECT_EQ(odd.createdAt, defaults.createdAt);
    EXPECT_FALSE(odd.projectFilePath);
    EXPECT_EQ(library.projects[2].name, deepName.toStdString());
    // A list holding true is not the value true.
    EXPECT_FALSE(tutorialCompleted());
}

// A change works on what the document holds when it is made, keeps the tour
// flag and answers the library it wrote. A document that cannot be read is
// not changed at all: the change never sees an empty stand-in for it.
TEST_F(AppSessionStoreTest, UpdateChangesWhatTheDocumentHoldsNow) {
    ASSERT_TRUE(store_.markTutorialCompleted());
    ASSERT_TRUE(store_.save(sampleProfiles(), sampleProjects()));
    // The change receives the library by value and returns the one to be written; here it drops
    // the second profile and leaves the projects as they were.
    const auto updated = store_.update([](AppSessionStore::Library library) {
        library.profiles.pop_back();
        return library;
    });
    ASSERT_TRUE(updated) << updated.message();
    EXPECT_EQ(updated->profiles, std::vector{sampleProfiles()[0]});
    EXPECT_EQ(updated->projects, sampleProjects());
    EXPECT_EQ(loaded(store_).profiles, updated->profiles);
    EXPECT_TRUE(tutorialCompleted());

    const QByteArray before = readFile(sessionPath());
    // Swaps the document for a folder of the same name, so that reading fails outright instead of
    // finding nothing. The original waits under another name and is put back afterwards.
    ASSERT_TRUE(QFile::rename(sessionPath(), sessionPath() + ".held"));
    ASSERT_TRUE(QDir().mkpath(sessionPath()));
    bool changed = false;
    const auto refused = store_.update([&](AppSessionStore::Library library) {
        changed = true;
        return library;
    });
    EXPECT_FALSE(refused);
    // Failing is not enough: the callback must not have run, since it would have been given a
    // library that did not come from the document.
    EXPECT_FALSE(changed);
    ASSERT_TRUE(QDir(sessionPath()).removeRecursively());
    ASSERT_TRUE(QFile::rename(sessionPath() + ".held", sessionPath()));
    EXPECT_EQ(readFile(sessionPath()), before);
}

TEST_F(AppSessionStoreTest, FileSystemFailuresReachTheCaller) {
    // A folder where the document should be: nothing can be read or written.
    ASSERT_TRUE(QDir().mkpath(sessionPath()));
    const auto load = store_.load();
    ASSERT_FALSE(load);
    EXPECT_NE(load.message().find("session.json: it is a folder"), std::string::npos)
        << load.message();
    EXPECT_FALSE(store_.hasCompletedTutorial());
    EXPECT_FALSE(store_.save(sampleProfiles(), {}));
    EXPECT_FALSE(store_.markTutorialCompleted());
    // The folder is still in place, so the failed writes neither replaced it nor moved it aside.
    EXPECT_TRUE(QFileInfo(sessionPath()).isDir());

    // A data folder that cannot be created: reading finds nothing, writing fails.
    writeFile(dir_.filePath(QStringLiteral("blocker")), "x");
    // A plain file stands where the data folder should be, so no folder can be created beneath it.
    const FixedEnvironment blocked(
        {{QStringLiteral("APPDATA"), dir_.filePath(QStringLiteral("blocker"))}}, dir_.path());
    const AppSessionStore store(blocked, clock_, ids_);
    // A document that does not exist is an empty library, not an error; the obstacle shows up when
    // a save needs the folder.
    EXPECT_TRUE(loaded(store).profiles.empty());
    const auto saved = store.save(sampleProfiles(), {});
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("Could not create the folder"), std::string::npos)
        << saved.message();
    EXPECT_EQ(readFile(dir_.filePath(QStringLiteral("blocker"))), "x");
}

#ifdef __linux__
TEST_F(AppSessionStoreTest, AReadOnlyFolderRefusesTheWriteAndKeepsTheDocument) {
    ASSERT_TRUE(store_.save(sampleProfiles(), {}));
    const QByteArray before = readFile(sessionPath());
    const QString folder = dir_.filePath(QStringLiteral("Orvella"));
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    // A QTemporaryDir is open to its owner alone. Others are let in to read, so that the
    // unprivileged access below fails at the inner folder and not on the way to it.
    QFile::setPermissions(dir_.path(), readable | QFile::WriteOwner);
    QFile::setPermissions(folder, readable);
    Status saved;
    Status marked;
    {
        // Root ignores file permissions, so the two writes run without that privilege. The results
        // are kept outside the block and checked once normal access is back.
        const test::UnprivilegedFileAccess unprivileged;
        saved = store_.save({}, {});
        marked = store_.markTutorialCompleted();
    }
    // Restored before the first ASSERT, which may leave the test early: the temporary folder could
    // not be emptied while the inner one is read-only.
    QFile::setPermissions(folder, readable | QFile::WriteOwner);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("session.json"), std::string::npos) << saved.message();
    EXPECT_FALSE(marked);
    EXPECT_EQ(readFile(sessionPath()), before);
}

// Writing over the old file in place would leave it truncated when the disk
// fills up mid-save; the temporary file and rename keep the old library whole.
TEST_F(AppSessionStoreTest, AFailedWriteLeavesThePreviousLibraryIntact) {
    ASSERT_TRUE(store_.save(sampleProfiles(), sampleProjects()));
    const QByteArray before = readFile(sessionPath());

    // The path alone has 36 characters, so 500 copies come to at least 18000 bytes, more than the
    // 16384 allowed. The write therefore breaks off partway.
    std::vector<ProjectSummary> many(500, sampleProjects()[1]);
    Status saved;
    {
        const test::FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.active());
        saved = store_.save(sampleProfiles(), many);
    }
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("Could not write"), std::string::npos) << saved.message();
    EXPECT_EQ(readFile(sessionPath()), before);
    // The half-written temporary file has to be removed as well, and no copy is set aside, since
    // the old document was readable.
    EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("Orvella"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("session.json")});
}
#endif

TEST_F(AppSessionStoreTest, WritesWaitForAnotherWriterOfTheSameFile) {
    ASSERT_TRUE(store_.markTutorialCompleted());
    const QByteArray before = readFile(sessionPath());
    // The short timeout lets a blocked write give up after 50 milliseconds, so the test need not
    // sit through the default wait.
    const AppSessionStore impatient(environment_, clock_, ids_,
                                    {.lockTimeout = std::chrono::milliseconds(50)});
    {
        // Another store of this process, naming the same file another way.
        auto held = DocumentLock::acquire(
            dir_.filePath(QStringLiteral("Orvella/../Orvella/./session.json")),
            std::chrono::milliseconds(0));
        // The path has detours in it, so a lock that compared names as given would miss that both
        // mean the same document.
        ASSERT_TRUE(held) << held.message();
        const auto saved = impatient.save(sampleProfiles(), {});
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.message().find("another save of it is still running"), std::string::npos)
            << saved.message();
        EXPECT_FALSE(impatient.markTutorialCompleted());
        EXPECT_EQ(readFile(sessionPath()), before);
    }
    {
        // Another process holding the lock file beside the document.
        QLockFile other(sessionPath() + QStringLiteral(".lock"));
        // Takes the lock file directly and not through DocumentLock, so the refusal below must
        // come from the file and not from bookkeeping inside the process.
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_FALSE(impatient.save(sampleProfiles(), {}));
        EXPECT_EQ(readFile(sessionPath()), before);
    }
    // Both holders are gone, so the same store that was refused now succeeds: a timeout leaves
    // nothing blocked behind.
    ASSERT_TRUE(impatient.save(sampleProfiles(), {}));
    EXPECT_EQ(loaded(store_).profiles, sampleProfiles());
}

// Each save reads the flag and writes it back; without serialising, a save that
// read before the marking and wrote after it would reset the flag.
TEST_F(AppSessionStoreTest, OverlappingWritesFromTwoThreadsLoseNothing) {
    // A second store object on the same document, so the writes must be serialised by file and not
    // by instance.
    const AppSessionStore other(environment_, clock_, ids_);
    for (int round = 0; round < 8; ++round) {
        // Empties the lists, so the projects found at the end of a round come from that round's
        // saver.
        ASSERT_TRUE(store_.save({}, {}));
        // Failures in the thread are noted here and checked after the join, because an ASSERT
        // there would leave just the lambda and not the test.
        std::atomic<bool> failed = false;
        std::thread saver([&] {
            for (int i = 0; i < 40; ++i) {
                if (!other.save(sampleProfiles(), sampleProjects())) {
                    failed = true;
                }
            }
        });
        // Gives the saver time to get going, so that the marking tends to fall among its forty
        // saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const Status marked = store_.markTutorialCompleted();
        // Joined before any ASSERT: returning early with the thread still joinable would end the
        // whole program.
        saver.join();
        ASSERT_TRUE(marked) << marked.message();
        EXPECT_FALSE(failed);
        EXPECT_TRUE(tutorialCompleted()) << "round " << round;
        EXPECT_EQ(loaded(store_).projects, sampleProjects());
    }
}

TEST_F(AppSessionStoreTest, OddDataFolderPathsWork) {
    // Spaces, quotes, a leading dash and characters beyond ASCII must pass through unchanged. None
    // of these folders exists yet, so the first save creates the whole path.
    for (const char* name : {"with space", "it's \"quoted\"", "-leading-dash", "Ünïcødé 字幕 🎬"}) {
        const QString base = dir_.filePath(QString::fromUtf8(name));
        const FixedEnvironment environment({{QStringLiteral("APPDATA"), base}}, dir_.path());
        const AppSessionStore store(environment, clock_, ids_);
        ASSERT_TRUE(store.save(sampleProfiles(), sampleProjects())) << name;
        EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/Orvella/session.json"))) << name;
        EXPECT_EQ(loaded(store).projects, sampleProjects()) << name;
    }
}

TEST_F(AppSessionStoreTest, WithoutAppDataTheLibraryLivesUnderHome) {
    const QString home = dir_.filePath(QStringLiteral("home"));
    // APPDATA is left out here, which is what makes the store fall back to HOME.
    const FixedEnvironment environment({{QStringLiteral("HOME"), home}}, dir_.path());
    const AppSessionStore store(environment, clock_, ids_);
    ASSERT_TRUE(store.markTutorialCompleted());
#ifdef Q_OS_WIN
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/Orvella/session.json")));
#else
    // Outside Windows the folder goes under .local/share, the customary place for a user's
    // application data.
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/.local/share/Orvella/session.json")));
#endif
}

}  // namespace
}  // namespace orvella
