/*
 * Drives a session library that does its work on a thread of its own and answers through futures,
 * on top of a real store in a temporary folder. The tests queue calls without waiting for them,
 * then await the futures and compare the outcome with what strictly ordered calls would leave. The
 * store is built before the library and outlives it, so a test can also use it directly, to
 * prepare the file beforehand or to read it once the library is gone.
 */
#include "application/library/background_session_library.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "support/file_test_support.h"
#include "support/future_test_support.h"
#include "testing/fixed_environment.h"
#include "testing/manual_clock.h"

namespace orvella {
namespace {

// Members are initialised in the order declared, and each uses earlier ones: environment needs
// folder, ids needs clock, and store needs environment, clock and ids. Reordering them would hand
// over objects not yet built.
struct LibraryFolder {
    QTemporaryDir folder;
    FixedEnvironment environment{{{"APPDATA", folder.path()}}, folder.path()};
    ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000))};
    IdSource ids{clock};
    AppSessionStore store{environment, clock, ids};
};

// Ids run from "0" to count - 1, so the number of profiles found later tells which save wrote
// them.
std::vector<UserProfile> profiles(int count) {
    std::vector<UserProfile> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({.id = std::to_string(i), .name = "Profile " + std::to_string(i)});
    }
    return out;
}

// Calls run on the library's own thread, one after another in the order they
// were made, so a load made after two saves sees the second.
TEST(BackgroundSessionLibraryTest, CallsTakeEffectInTheOrderTheyWereMade) {
    LibraryFolder data;
    BackgroundSessionLibrary library(data.store);
    std::vector<QFuture<Status>> saves;
    for (int i = 1; i <= 20; ++i) {
        // Save number i writes i profiles and none is awaited here, so the 20 found below can only
        // come from the last one.
        saves.push_back(library.save(profiles(i), {}));
    }
    const auto marked = library.markTutorialCompleted();
    const auto loaded = test::awaitResult(library.load());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->profiles.size(), 20u);
    for (const auto& save : saves) {
        EXPECT_TRUE(test::awaitResult(save).ok());
    }
    EXPECT_TRUE(test::awaitResult(marked).ok());
    const auto completed = test::awaitResult(library.hasCompletedTutorial());
    ASSERT_TRUE(completed.ok());
    EXPECT_TRUE(*completed);
}

// Changes asked for together each work on what the one before left.
TEST(BackgroundSessionLibraryTest, EachChangeWorksOnThePreviousOnesResult) {
    LibraryFolder data;
    ASSERT_TRUE(data.store.save(profiles(1), {}));
    BackgroundSessionLibrary library(data.store);
    std::vector<QFuture<Result<SessionLibrary::Library>>> changes;
    for (int i = 1; i <= 20; ++i) {
        // `i` is captured by value, since the change may run after the loop has moved on.
        changes.push_back(library.update([i](SessionLibrary::Library current) {
            current.profiles.push_back({.id = std::to_string(i), .name = "Added"});
            return current;
        }));
    }
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto answer = test::awaitResult(changes[i]);
        ASSERT_TRUE(answer.ok()) << answer.message();
        // The store starts with one profile and each change adds one: changes[0] answers with 2
        // and changes[19] with 21. A change working on a stale library would come out short.
        EXPECT_EQ(answer->profiles.size(), i + 2) << "the library as this change wrote it";
    }
    const auto loaded = test::awaitResult(library.load());
    ASSERT_EQ(loaded->profiles.size(), 21u);
    EXPECT_EQ(loaded->profiles.back().id, "20");
}

TEST(BackgroundSessionLibraryTest, FailuresComeBackAsSentences) {
    LibraryFolder data;
    // A folder where the document should be: it can be neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(data.store.filePath()));
    BackgroundSessionLibrary library(data.store);
    const auto loaded = test::awaitResult(library.load());
    ASSERT_FALSE(loaded.ok());
    EXPECT_FALSE(loaded.message().empty());
    const Status saved = test::awaitResult(library.save(profiles(1), {}));
    ASSERT_FALSE(saved.ok());
    EXPECT_FALSE(saved.message().empty());
    // The change just returns what it is given, so the failure has to come from the reading or
    // writing around it.
    const auto changed =
        test::awaitResult(library.update([](SessionLibrary::Library current) { return current; }));
    ASSERT_FALSE(changed.ok());
    EXPECT_FALSE(changed.message().empty());
}

TEST(BackgroundSessionLibraryTest, ClosingWaitsForTheSavesAlreadyAskedFor) {
    LibraryFolder data;
    {
        BackgroundSessionLibrary library(data.store);
        for (int i = 1; i <= 10; ++i) {
            // The futures are dropped, so only the library's destructor, at the end of this block,
            // can make the load below wait for these saves.
            static_cast<void>(library.save(profiles(i), {}));
        }
    }
    const auto loaded = data.store.load();
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->profiles.size(), 10u);
}

}  // namespace
}  // namespace orvella
