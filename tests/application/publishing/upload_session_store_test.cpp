/*
 * Checks the file-backed list of unfinished upload sessions: when a stored session may be found
 * again, which record gives way to a newer one, and what a damaged file leads to. Each test gets
 * its own temporary folder, so the list starts empty. Tests build records through one helper and
 * vary single fields, then compare what the store finds or loads from its file with whole records.
 */
#include "application/publishing/upload_session_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testing/manual_clock.h"

namespace orvella {
namespace {

class UploadSessionStoreTest : public ::testing::Test {
protected:
    // The session is the only field besides the path that callers choose; the rest is fixed, so
    // two calls with the same arguments compare equal.
    static UploadSessionRecord record(std::string path, std::string session = "https://u/s1") {
        return {.target = PublishTarget::youtubeShort,
                .path = std::move(path),
                .size = 1000,
                .modifiedMs = 1'750'000'000'000,
                .account = "Pier Films",
                .metadataDigest = "d1",
                .sessionUrl = std::move(session)};
    }

    QTemporaryDir folder;
    // The same instant as modifiedMs in record(): 1'750'000'000 seconds is 1'750'000'000'000
    // milliseconds.
    ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'750'000'000))};
    UploadSessionStore store{folder.filePath(UploadSessionStore::kFileName), clock};
};

TEST_F(UploadSessionStoreTest, FindsOnlyTheSameUnchangedUpload) {
    ASSERT_TRUE(store.remember(record("/v/a.mp4")).ok());
    // The lookup carries an empty session and still gets the stored one back, so the session
    // address is not part of the match.
    EXPECT_EQ(store.find(record("/v/a.mp4", "")), record("/v/a.mp4"));

    struct Change {
        const char* label;
        std::function<void(UploadSessionRecord&)> apply;
    };
    for (const Change& change : {
             Change{"other file", [](auto& r) { r.path = "/v/b.mp4"; }},
             Change{"other destination", [](auto& r) { r.target = PublishTarget::tiktok; }},
             Change{"other size", [](auto& r) { r.size = 1001; }},
             Change{"touched", [](auto& r) { r.modifiedMs += 1; }},
             Change{"other account", [](auto& r) { r.account = "Other"; }},
             Change{"other details", [](auto& r) { r.metadataDigest = "d2"; }},
         }) {
        // Built afresh on each pass, so exactly one field differs from the stored record and a
        // wrong match points at that field.
        UploadSessionRecord asked = record("/v/a.mp4");
        change.apply(asked);
        EXPECT_EQ(store.find(asked), std::nullopt) << change.label;
    }
}

TEST_F(UploadSessionStoreTest, OneRecordPerFileAndDestinationForgottenOnRequest) {
    ASSERT_TRUE(store.remember(record("/v/a.mp4", "https://u/old")).ok());
    ASSERT_TRUE(store.remember(record("/v/b.mp4")).ok());
    UploadSessionRecord changed = record("/v/a.mp4", "https://u/new");
    changed.size = 2000;
    ASSERT_TRUE(store.remember(changed).ok());
    // The new record for a.mp4 replaces the old one although its size differs, and it moves behind
    // b.mp4, because the list runs from oldest to newest.
    EXPECT_EQ(store.load().uploads, (std::vector{record("/v/b.mp4"), changed}));

    // This record has size 1000 and the stored one 2000, yet it is removed: forgetting is less
    // strict than find(), which wants the size to match as well.
    ASSERT_TRUE(store.forget(record("/v/a.mp4")).ok());
    EXPECT_EQ(store.load().uploads, std::vector{record("/v/b.mp4")});
    EXPECT_EQ(QFile::permissions(store.path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{})
        << "session addresses are the owner's";
}

TEST_F(UploadSessionStoreTest, KeepsTheNewestRecords) {
    for (std::size_t i = 0; i < UploadSessionStore::kMaxRecords + 3; ++i) {
        ASSERT_TRUE(store.remember(record("/v/" + std::to_string(i) + ".mp4")).ok());
    }
    const auto uploads = store.load().uploads;
    ASSERT_EQ(uploads.size(), UploadSessionStore::kMaxRecords);
    // The limit is 32 here: 35 records go in, numbered 0 to 34, and the three oldest, 0 to 2, fall
    // out at the front.
    EXPECT_EQ(uploads.front().path, "/v/3.mp4");
    EXPECT_EQ(uploads.back().path, "/v/34.mp4");
}

// A damaged file only means starting over: it holds no record, a new record
// is written, and the damaged file is kept aside, not destroyed.
TEST_F(UploadSessionStoreTest, ADamagedFileHoldsNoRecord) {
    // The first text is valid JSON with unusable entries, a path that is a number and an entry
    // with only two fields; the second does not parse at all.
    for (const QByteArray& damage : {QByteArray(R"({"schemaVersion":1,"uploads":[{"path":3},)"
                                                R"({"target":"youtubeShort","path":"/v/x.mp4"}]})"),
                                     QByteArray("{not json")}) {
        QFile file(store.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damage);
        file.close();
        EXPECT_TRUE(store.load().uploads.empty()) << damage.toStdString();
        EXPECT_EQ(store.find(record("/v/x.mp4")), std::nullopt);
    }
    ASSERT_TRUE(store.remember(record("/v/a.mp4")).ok());
    EXPECT_EQ(store.load().uploads, std::vector{record("/v/a.mp4")});
    // Looked for only after remember(), the step that writes a new file in place of the damaged
    // one.
    EXPECT_FALSE(QDir(folder.path()).entryList({"*.corrupt-*"}).isEmpty());
}

}  // namespace
}  // namespace orvella
