/*
 * Drives the login's state without any window and compares it with what the library holds
 * afterwards. Most tests go through a fixture whose library can be told to fail or to hold its
 * answers, which makes errors and overlapping changes repeatable. A typical test opens the state,
 * calls one of its methods, drains the events so that the answer arrives, and then looks at the
 * lists, the message and the entered signal. One test uses a real store in a temporary folder and
 * waits for its background work instead. The last one checks only how a profile's initial is
 * taken.
 */
#include "presentation/onboarding/login_state.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/library/background_session_library.h"
#include "presentation/onboarding/profile_avatar.h"
#include "support/future_test_support.h"
#include "support/screen_stage.h"
#include "testing/fixed_environment.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::Operation;
using test::stageProject;

// Maya owns two projects, Jonas one, and one project has no owner. The library is built anew on
// each call, so tests use it both as the input and as the untouched copy to compare with.
SessionLibrary::Library twoProfiles() {
    return {.profiles = {{.id = "1", .name = "Maya"}, {.id = "2", .name = "Jonas"}},
            .projects = {stageProject("10", "Teaser", ProjectPipeline::simple, "1", 1),
                         stageProject("11", "Vlog", ProjectPipeline::custom, "1", 2),
                         stageProject("20", "Ski", ProjectPipeline::simple, "2", 3),
                         stageProject("30", "Orphan", ProjectPipeline::simple, "", 4)}};
}

struct LoginFixture : ::testing::Test {
    // Declared before the state, so it is destroyed after it: the state works with the stage's
    // services for as long as it lives.
    test::ScreenStage stage;
    std::unique_ptr<LoginState> state;

    // Calling this again replaces both the library's content and the state. It returns with the
    // load answered, so a test that wants a load to fail or to be held has to arrange that itself.
    void open(SessionLibrary::Library library = twoProfiles()) {
        stage.library.setLibrary(std::move(library));
        state = std::make_unique<LoginState>(stage.services(), true, TutorialCompleted{});
        state->load();
        drainEvents();
    }
};

TEST_F(LoginFixture, LoadsProfilesInStoredOrderWithTheirCounts) {
    stage.library.setLibrary(twoProfiles());
    state = std::make_unique<LoginState>(stage.services(), true, TutorialCompleted{});
    // The state counts as loading from the moment it is built, before load() is called. That is
    // why this test does not use open(), which returns after loading has finished.
    EXPECT_TRUE(state->loading());
    state->load();
    drainEvents();
    EXPECT_FALSE(state->loading());
    ASSERT_EQ(state->profiles().size(), 2u);
    EXPECT_EQ(state->profiles()[0].name, "Maya");
    EXPECT_EQ(state->profiles()[1].name, "Jonas");
    EXPECT_EQ(LoginState::countLine(state->projectCount("1")), "2 projects · local workspace");
    EXPECT_EQ(LoginState::countLine(state->projectCount("2")), "1 project · local workspace");
    // An id without projects, even one that no profile has, counts as 0, with the plural form.
    EXPECT_EQ(LoginState::countLine(state->projectCount("3")), "0 projects · local workspace");
    EXPECT_TRUE(state->errorMessage().isEmpty());
}

TEST_F(LoginFixture, CreatingAppendsTheProfileClearsTheFieldAndEnters) {
    open();
    // Leaves an error message behind, so that the check further down can show that a successful
    // creation clears it.
    state->setName("   ");
    state->createProfile();
    ASSERT_FALSE(state->errorMessage().isEmpty());

    QSignalSpy entered(state.get(), &LoginState::entered);
    state->setName("  émile  ");
    state->createProfile();
    drainEvents();

    const auto& saved = stage.library.library();
    ASSERT_EQ(saved.profiles.size(), 3u);
    const UserProfile created = saved.profiles.back();
    // Spaces around the name are removed, but the small first letter stays; only the initial is
    // put in upper case, elsewhere.
    EXPECT_EQ(created.name, "émile");
    // The id is the time in microseconds as text. The comparison works because the stage's clock
    // still reads the same as when the profile was created.
    EXPECT_EQ(created.id, std::to_string(stage.clock.nowMicros()));
    EXPECT_EQ(saved.projects, twoProfiles().projects) << "projects are saved unchanged";
    EXPECT_EQ(state->profiles(), saved.profiles);
    EXPECT_TRUE(state->name().isEmpty());
    EXPECT_TRUE(state->errorMessage().isEmpty()) << "a successful creation clears the message";
    // The next line reads the first signal, so the count is asserted, not just expected.
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered[0][0].value<UserProfile>(), created);
}

// Each failure leaves one line under the panel and the lists as they were.
TEST_F(LoginFixture, EveryFailureShowsItsMessageAndChangesNothing) {
    // Each row names the operation that fails, or none where the input itself is refused, then
    // what the user does and the exact message.
    const struct {
        const char* what;
        std::optional<Operation> failing;
        std::function<void(LoginState&)> act;
        QString message;
    } cases[] = {
        {"load", Operation::load, [](LoginState&) {},
         "Could not load profiles: disk gone\nProfiles cannot be created or removed until the "
         "library loads."},
        {"blank name", std::nullopt,
         [](LoginState& s) {
             s.setName(" \t ");
             s.createProfile();
         },
         "Enter a name to create a profile."},
        {"create", Operation::save,
         [](LoginState& s) {
             s.setName("Ana");
             s.createProfile();
         },
         "Could not save the profile: disk gone"},
        {"remove", Operation::save, [](LoginState& s) { s.removeProfile(s.profiles()[0]); },
         "Could not remove the profile: disk gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's failures are cleared before open(), because its load has to succeed:
        // there must be lists in place for the failure to leave alone.
        stage.library.setFailure(Operation::load, std::nullopt);
        stage.library.setFailure(Operation::save, std::nullopt);
        open();
        if (c.failing) {
            stage.library.setFailure(*c.failing, "disk gone");
        }
        // A second load, now failing, follows the good one from open(). Its row has nothing to do
        // in act, because this call is already the failing step.
        if (c.failing == Operation::load) {
            state->load();
            drainEvents();
        }
        // Copies, not references, because the state's own lists are what might change.
        const auto profilesBefore = state->profiles();
        const auto projectsBefore = state->projects();
        const int savesBefore = stage.library.calls(Operation::update);
        QSignalSpy entered(state.get(), &LoginState::entered);
        c.act(*state);
        drainEvents();
        EXPECT_EQ(state->errorMessage(), c.message);
        EXPECT_FALSE(state->loading());
        EXPECT_EQ(state->profiles(), profilesBefore);
        EXPECT_EQ(state->projects(), projectsBefore);
        EXPECT_EQ(entered.count(), 0);
        EXPECT_EQ(stage.library.library().profiles, twoProfiles().profiles);
        EXPECT_EQ(stage.library.library().projects, twoProfiles().projects);
        // In the two save cases a write is attempted and then fails, so the number of calls proves
        // nothing there. The other two must not get as far as writing.
        if (c.failing != Operation::save) {
            EXPECT_EQ(stage.library.calls(Operation::update), savesBefore) << "nothing was saved";
        }
    }
}

TEST_F(LoginFixture, RemovingTakesTheProfilesProjectsAndKeepsTheMessage) {
    open();
    state->setName("");
    state->createProfile();  // leaves a message behind
    const QString message = state->errorMessage();

    state->removeProfile(state->profiles()[0]);
    drainEvents();

    const auto& saved = stage.library.library();
    ASSERT_EQ(saved.profiles.size(), 1u);
    EXPECT_EQ(saved.profiles[0].id, "2");
    // Two of the four projects go. The one without an owner stays, as its empty owner id does not
    // match the removed profile's "1".
    ASSERT_EQ(saved.projects.size(), 2u) << "Maya's two projects left with her";
    EXPECT_EQ(saved.projects[0].id, "20");
    EXPECT_EQ(saved.projects[1].id, "30");
    EXPECT_EQ(state->projectCount("2"), 1) << "other profiles keep their counts";
    EXPECT_EQ(state->profiles(), saved.profiles);
    EXPECT_EQ(state->errorMessage(), message) << "a removal leaves the message as it was";
}

TEST_F(LoginFixture, ProfilesWithTheSameNameAreToldApartByTheirIds) {
    // An empty library, so that the two profiles checked below are the ones created here.
    open({});
    QSignalSpy entered(state.get(), &LoginState::entered);
    for (int i = 0; i < 2; ++i) {
        state->setName("Maya");
        state->createProfile();
        drainEvents();
    }
    ASSERT_EQ(state->profiles().size(), 2u);
    // Both ids come from the clock in quick succession and must still differ: with the same name
    // on both, the id is all that tells the profiles apart.
    EXPECT_NE(state->profiles()[0].id, state->profiles()[1].id);
    EXPECT_EQ(entered.count(), 2);
}

TEST_F(LoginFixture, ASecondCreateWhileSavingIsIgnored) {
    open({});
    // Set after open(), whose load would otherwise be held too. From here on calls stay pending
    // until releaseAll(), which keeps the first save unfinished while the second create is tried.
    stage.library.setHolding(true);
    state->setName("Maya");
    state->createProfile();
    state->createProfile();
    // Checked before the release: the second create must not have queued a save of its own, not
    // even one that would fail later.
    EXPECT_EQ(stage.library.pendingCount(), 1);
    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(state->profiles().size(), 1u);
}

TEST_F(LoginFixture, AnAnswerAfterTheScreenClosedIsDropped) {
    open({});
    stage.library.setHolding(true);
    state->setName("Maya");
    state->createProfile();
    // Destroys the state while its save is still pending, so the answer finds no one waiting for
    // it.
    state.reset();
    stage.library.releaseAll();
    drainEvents();  // nothing left to call back into
    EXPECT_EQ(stage.library.library().profiles.size(), 1u) << "the save itself went through";
}

// Changes are applied in the order they were asked for, each to what the one
// before left: a profile created while a removal is still being written does
// not bring the removed profile (or its projects) back.
TEST_F(LoginFixture, AProfileCreatedWhileARemovalIsSavingKeepsTheRemovalAndTheNewProfile) {
    open();
    stage.library.setHolding(true);
    state->removeProfile(state->profiles()[1]);  // Jonas, slow to write
    state->setName("Ana");
    state->createProfile();
    stage.library.releaseAll();
    drainEvents();

    const auto& saved = stage.library.library();
    ASSERT_EQ(saved.profiles.size(), 2u);
    EXPECT_EQ(saved.profiles[0].name, "Maya");
    EXPECT_EQ(saved.profiles[1].name, "Ana");
    for (const ProjectSummary& project : saved.projects) {
        EXPECT_NE(project.ownerId, "2") << "Jonas's projects left with him";
    }
    // Of the four projects only Jonas's one is gone; the one without an owner stays.
    EXPECT_EQ(saved.projects.size(), 3u);
}

// The library cannot be read when the login opens (another program holds the
// file), and can be again by the time the user acts. Whatever the user does
// meanwhile, every profile and project is still there afterwards.
TEST(LoginLibraryTest, ALibraryUnreadableAtLoginLosesNothingOnceReadableAgain) {
    // The same action runs twice in each case: first while the state still has its failed load,
    // when it must change nothing, and again after a reload, when it must give the lists here.
    const struct {
        const char* what;
        std::function<void(LoginState&)> act;
        std::vector<UserProfile> profilesAfter;
        std::size_t projectsAfter;
    } cases[] = {
        {"create",
         [](LoginState& s) {
             s.setName("Ana");
             s.createProfile();
         },
         {{.id = "1", .name = "Maya"},
          {.id = "2", .name = "Jonas"},
          {.id = std::to_string(ManualClock(test::kStageNow).nowMicros()), .name = "Ana"}},
         4},
        {"remove",
         [](LoginState& s) { s.removeProfile({.id = "2", .name = "Jonas"}); },
         {{.id = "1", .name = "Maya"}},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that nothing saved by one is found by the next.
        QTemporaryDir folder;
        FixedEnvironment environment{{{"APPDATA", folder.path()}}, folder.path()};
        ManualClock clock{test::kStageNow};
        IdSource ids{clock};
        AppSessionStore store{environment, clock, ids};
        ASSERT_TRUE(store.save(twoProfiles().profiles, twoProfiles().projects));
        const QString path = store.filePath();
        // A folder where the document should be: reading it fails.
        ASSERT_TRUE(QFile::rename(path, path + ".held"));
        ASSERT_TRUE(QDir().mkpath(path));

        // Declared before the state, which refers to it, so that it is destroyed later. Its work
        // runs in the background, so the test waits for results here instead of draining events
        // once.
        BackgroundSessionLibrary library(store);
        ManualTimerSource timers;
        LoginState state({.library = library, .clock = clock, .ids = ids, .timers = timers}, false,
                         {});
        state.load();
        ASSERT_TRUE(test::waitUntil([&] { return !state.loading(); }));
        EXPECT_TRUE(state.errorMessage().startsWith("Could not load profiles: "));
        EXPECT_TRUE(state.loadFailed());

        // The folder has to go first: QFile::rename does not replace something that already exists
        // under the new name.
        ASSERT_TRUE(QDir(path).removeRecursively());
        ASSERT_TRUE(QFile::rename(path + ".held", path));
        // The file can be read again, but the state has not reloaded and does not know its
        // content. Writing its empty lists now would wipe out the stored profiles, so the action
        // has to be refused.
        c.act(state);
        // Calls run in order: this load sees whatever was written before it.
        const auto after = test::awaitResult(library.load());
        ASSERT_TRUE(after.ok());
        EXPECT_EQ(after->profiles, twoProfiles().profiles);
        EXPECT_EQ(after->projects, twoProfiles().projects);

        // "Retry" reads the library; from then on the change lands on it.
        state.load();
        ASSERT_TRUE(test::waitUntil([&] { return state.libraryLoaded(); }));
        EXPECT_TRUE(state.errorMessage().isEmpty());
        c.act(state);
        // The write finishes in the background, so the store is read again and again until its
        // profiles differ from those before the action.
        ASSERT_TRUE(test::waitUntil([&] { return store.load()->profiles != after->profiles; }));
        const auto changed = store.load();
        EXPECT_EQ(changed->profiles, c.profilesAfter);
        // Creating leaves the four projects alone; removing Jonas takes his one with him, which
        // leaves three.
        EXPECT_EQ(changed->projects.size(), c.projectsAfter);
    }
}

TEST(ProfileInitialTest, TakesTheWholeFirstCharacterInUpperCase) {
    // A character here is what the reader sees as one, which can be several code points. Taking a
    // single QChar would lose the accent in the third case and split the emoji in the fourth.
    const struct {
        QString name;
        QString initial;
    } cases[] = {
        {"maya", "M"},
        {"émile", "É"},
        {QString::fromUtf8("e\u0301mile"), QString::fromUtf8("E\u0301")},  // combining accent
        {QString::fromUtf8("👩‍🎤 Sam"),
         QString::fromUtf8("👩‍🎤")},  // one emoji cluster
        {"", "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(profileInitial(c.name, "?"), c.initial) << c.name.toStdString();
    }
    // The fallback is whatever the caller passes, not a fixed question mark.
    EXPECT_EQ(profileInitial("", "O"), "O");
}

}  // namespace
}  // namespace orvella
