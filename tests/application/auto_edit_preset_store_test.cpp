/*
 * Checks a store that keeps a list of presets in one JSON file: the exact bytes it writes, what it
 * accepts on load, and what becomes of a file it refuses. The fixture hands the store a temporary
 * folder as APPDATA, so each test starts with no store file. Most tests put raw bytes or a folder
 * at the store's path themselves, then call load() or saveAll() and look at both the returned
 * result and the files left on disk.
 */
#include "application/library/auto_edit_preset_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/file_test_support.h"
#include "testing/fixed_environment.h"
#include "testing/manual_clock.h"

namespace orvella {
namespace {

using test::readFile;
using test::writeFile;

// One preset changes plain fields and the other nested render settings, while the rest keep their
// defaults. The ids are fixed, because the result is compared byte for byte with a golden file.
std::vector<AutoEditPreset> samplePresets() {
    AutoEditPreset loud;
    loud.id = "1734255005123456";
    loud.name = "Loud intro";
    loud.trimStartSeconds = 1.5;
    loud.trimEndSeconds = 30;
    loud.overlayAudioVolume = 1;
    AutoEditPreset square;
    square.id = "1734255006000000";
    square.name = "Square, smooth";
    square.renderPreset = RenderPreset::gameplayShort().copyWith(
        {.composition = ShortsCompositionSpec{}.copyWith({.height = 1080, .verticalOffset = 0}),
         .exportSettings = ExportSettings{}.copyWith(
             {.temporalSmoothing = TemporalSmoothingMode::motionInterpolation})});
    return {loud, square};
}

// Member order matters: environment_ is built from dir_.path(), and store_ from environment_ and
// clock_, so each must stay declared after what it uses.
class AutoEditPresetStoreTest : public ::testing::Test {
protected:
    QString storePath() const {
        return dir_.filePath(QStringLiteral("Orvella/auto_edit_presets.json"));
    }
    // QDir sorts entries by name unless told otherwise, so back() is the newest copy only as long
    // as the suffixes sort in the order the copies were made.
    QStringList keptAside() const {
        return QDir(dir_.filePath(QStringLiteral("Orvella")))
            .entryList({QStringLiteral("auto_edit_presets.json.corrupt-*")}, QDir::Files);
    }

    QTemporaryDir dir_;
    FixedEnvironment environment_{{{QStringLiteral("APPDATA"), dir_.path()}}, dir_.path()};
    ManualClock clock_{std::chrono::system_clock::time_point(std::chrono::hours(480000))};
    AutoEditPresetStore store_{environment_, clock_};
};

TEST_F(AutoEditPresetStoreTest, SavedPresetsMatchTheGoldenFileAndLoadBack) {
    EXPECT_EQ(store_.filePath(), storePath());
    // Nothing has been written yet: a missing file loads as an empty list, not as a failure.
    const auto none = store_.load();
    ASSERT_TRUE(none) << none.message();
    EXPECT_TRUE(none->empty());

    const auto saved = store_.saveAll(samplePresets());
    ASSERT_TRUE(saved) << saved.message();
    // A round trip alone would pass if writing and reading shared the same mistake; the golden
    // file pins the format itself.
    EXPECT_EQ(readFile(storePath()),
              readFile(QStringLiteral(ORVELLA_TEST_FIXTURES_DIR "/auto_edit_presets_golden.json")));
    const auto loaded = store_.load();
    ASSERT_TRUE(loaded) << loaded.message();
    EXPECT_EQ(loaded.value(), samplePresets());

    ASSERT_TRUE(store_.saveAll({}));
    EXPECT_EQ(readFile(storePath()), "{\n  \"schemaVersion\": 1,\n  \"presets\": []\n}\n");
}

TEST_F(AutoEditPresetStoreTest, LoadReadsWhatItCanAndRefusesWhatIsNoStore) {
    struct Case {
        QByteArray content;
        std::optional<std::size_t> presets;  // nothing: load fails
        const char* message;
    };
    // Only a document that is no readable JSON object makes load() fail. Inside an object it is
    // lenient: a `presets` that is no list counts as empty, an unknown schemaVersion is accepted,
    // and null or 3 in the list still counts as an entry, which gives 3 in the third case. The 300
    // nested arrays must be refused for their depth, not for being no object.
    const Case cases[] = {
        {"{}", 0, ""},
        {R"({"presets": {"a": {}}})", 0, ""},
        {R"({"schemaVersion": 99, "presets": [null, 3, {"name": "Kept"}]})", 3, ""},
        {"[]", std::nullopt, "Preset store must contain a JSON object."},
        {"\"presets\"", std::nullopt, "Preset store must contain a JSON object."},
        {"not json", std::nullopt, "is not valid JSON"},
        {"", std::nullopt, "is not valid JSON"},
        {"{\"presets\": [{\"name\": \"caf\xe9\"}]}", std::nullopt, "is not UTF-8 text"},
        {QByteArray(300, '[') + QByteArray(300, ']'), std::nullopt, "nested more than 256"},
    };
    for (const auto& c : cases) {
        writeFile(storePath(), c.content);
        const auto loaded = store_.load();
        if (c.presets) {
            ASSERT_TRUE(loaded) << c.content.toStdString() << ": " << loaded.message();
            EXPECT_EQ(loaded->size(), *c.presets) << c.content.toStdString();
        } else {
            ASSERT_FALSE(loaded) << c.content.toStdString();
            EXPECT_NE(loaded.message().find(c.message), std::string::npos) << loaded.message();
        }
    }
    writeFile(storePath(), R"({"presets": [null, {"name": "Kept", "trimEndSeconds": "12"}]})");
    const auto loaded = store_.load();
    ASSERT_TRUE(loaded);
    // The null entry becomes a default preset and keeps its place, so "Kept" stays at index 1; its
    // "12" in quotes is read as the number 12.
    EXPECT_EQ(loaded->at(0), AutoEditPreset{});
    EXPECT_EQ(loaded->at(1).name, "Kept");
    EXPECT_EQ(loaded->at(1).trimEndSeconds, 12);
}

TEST_F(AutoEditPresetStoreTest, AStoreThatLoadRefusesIsKeptAsideBeforeSaving) {
    const QByteArray cases[] = {"[{\"name\": \"from an old version\"}]", "{\"presets\": [",
                                "{\"name\": \"caf\xe9\"}"};
    int expected = 0;
    for (const QByteArray& content : cases) {
        writeFile(storePath(), content);
        ASSERT_FALSE(store_.load());
        // Moves time on in each round, so that a copy named by the clock cannot collide with the
        // one before.
        clock_.advance(std::chrono::seconds(1));
        ASSERT_TRUE(store_.saveAll(samplePresets()));
        // Earlier copies must survive later ones: the count goes 1, 2, 3.
        ASSERT_EQ(keptAside().size(), ++expected);
        EXPECT_EQ(readFile(dir_.filePath(QStringLiteral("Orvella/") + keptAside().back())),
                  content);
        EXPECT_TRUE(store_.load());
    }
    // The file is readable by now, so replacing it adds no further copy.
    ASSERT_TRUE(store_.saveAll({}));
    EXPECT_EQ(keptAside().size(), expected);
}

TEST_F(AutoEditPresetStoreTest, FileSystemFailuresReachTheCaller) {
    // Makes a folder at the path of the file itself, which can be neither read as a document nor
    // replaced by one.
    ASSERT_TRUE(QDir().mkpath(storePath()));
    const auto loaded = store_.load();
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.message().find("it is a folder"), std::string::npos) << loaded.message();
    EXPECT_FALSE(store_.saveAll(samplePresets()));

    writeFile(dir_.filePath(QStringLiteral("blocker")), "x");
    // APPDATA names a regular file here, so the store's folder cannot be created beneath it.
    const FixedEnvironment blocked(
        {{QStringLiteral("APPDATA"), dir_.filePath(QStringLiteral("blocker"))}}, dir_.path());
    const AutoEditPresetStore store(blocked, clock_);
    const auto saved = store.saveAll(samplePresets());
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("Could not create the folder"), std::string::npos)
        << saved.message();
}

}  // namespace
}  // namespace orvella
