/*
 * Drives ProjectHubState through a scripted library, clock and timers, and checks both what the
 * hub shows and what the library has stored. Tests usually call the fixture's open(), which fills
 * the library, builds the state and lets the load finish; they then call a state method and drain
 * events so that queued answers arrive. Between those two steps the library can be told to fail an
 * operation or to hold its answers, which exposes the busy and loading moments. Stored order and
 * shown order differ throughout: entries stay where they were written, while the hub sorts one
 * owner's entries by last opening.
 */
#include "presentation/onboarding/project_hub_state.h"

#include <algorithm>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "presentation/onboarding/project_row_delegate.h"
#include "support/future_test_support.h"
#include "support/screen_stage.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::Operation;
using test::stageProject;

// Its id is the owner id of projects 10, 11 and 12 in library(), so those three are what the hub
// shows for this profile.
const UserProfile kMaya{.id = "1", .name = "Maya"};

// Keeps the input order, so comparing the result checks both which projects are there and how they
// are sorted.
std::vector<std::string> ids(const std::vector<ProjectSummary>& projects) {
    std::vector<std::string> out;
    for (const ProjectSummary& p : projects) {
        out.push_back(p.id);
    }
    return out;
}

// Maya's projects, stored oldest first, and one of Jonas's in between.
SessionLibrary::Library library() {
    // The number after the owner id places the last opening: a smaller one is more recent. Maya's
    // 30, 5 and 2 therefore list as 12, 11, 10. Jonas's entry has 1, so it would come first if the
    // owner were ignored.
    return {.profiles = {kMaya, {.id = "2", .name = "Jonas"}},
            .projects = {stageProject("10", "Travel vlog", ProjectPipeline::simple, "1", 30),
                         stageProject("20", "Jonas's cut", ProjectPipeline::custom, "2", 1),
                         stageProject("11", "Weekend highlights", ProjectPipeline::simple, "1", 5),
                         stageProject("12", "Interview", ProjectPipeline::custom, "1", 2,
                                      "/videos/interview.orvproj")}};
}

// Shared stage for the hub tests. The stage is declared before the state, so the state is
// destroyed first, while the services it was built from still exist.
struct HubFixture : ::testing::Test {
    test::ScreenStage stage;
    std::unique_ptr<ProjectHubState> state;
    TutorialCompleted tutorialCompleted;
    int tutorialCalls = 0;

    // Builds a fresh state and starts its load. It may be called repeatedly in one test; the new
    // state is constructed before the assignment destroys the old one.
    void open(bool showTour = false) {
        // Only a library without profiles is filled, so a test can put its own content in place
        // before calling open().
        if (stage.library.library().profiles.empty()) {
            stage.library.setLibrary(library());
        }
        // Counts its calls, so a test can tell whether the end of the tour was reported from the
        // hub or through the workspace request.
        tutorialCompleted = [this] {
            ++tutorialCalls;
            return QFuture<void>();
        };
        state =
            std::make_unique<ProjectHubState>(stage.services(), kMaya, showTour, tutorialCompleted);
        // The load answers through the event loop, hence the drain. If the library is holding,
        // this returns with the load still pending.
        state->open();
        drainEvents();
    }
};

// Jonas's project has the most recent opening of all four, so its absence from the list shows that
// the owner is checked before sorting matters.
TEST_F(HubFixture, ShowsOnlyTheProfilesProjectsNewestFirst) {
    open();
    EXPECT_EQ(state->phase(), ProjectHubState::Phase::ready);
    EXPECT_EQ(ids(state->myProjects()), (std::vector<std::string>{"12", "11", "10"}));
    // The wording switches between plural and singular on the count alone and needs no loaded
    // state.
    EXPECT_EQ(ProjectHubState::countLine(3),
              "3 projects · Media files stay in their original location");
    EXPECT_EQ(ProjectHubState::countLine(1),
              "1 project · Media files stay in their original location");
}

TEST_F(HubFixture, SearchIsCaseInsensitiveUntrimmedAndCombinesWithTheFilter) {
    open();
    // A search matches any part of the name. For example "v" finds "Interview" and "Travel vlog"
    // but not "Weekend highlights", and "vlog" with the custom filter finds nothing because that
    // project is simple.
    const struct {
        QString search;
        std::optional<ProjectPipeline> filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"", std::nullopt, {"12", "11", "10"}},
        {"HIGH", std::nullopt, {"11"}},
        {"highlights ", std::nullopt, {}},  // the trailing space counts
        {"v", std::nullopt, {"12", "10"}},
        {"", ProjectPipeline::simple, {"11", "10"}},
        {"", ProjectPipeline::custom, {"12"}},
        {"vlog", ProjectPipeline::custom, {}},
        {"cut", std::nullopt, {}},  // Jonas's project never shows
    };
    for (const auto& c : cases) {
        // Both values are set for every case, so no search or filter is left over from the case
        // before.
        state->setSearchText(c.search);
        state->setWorkflowFilter(c.filter);
        EXPECT_EQ(ids(state->shownProjects()), c.shown) << c.search.toStdString();
    }
    state->clearFilters();
    EXPECT_TRUE(state->searchText().isEmpty());
    EXPECT_FALSE(state->workflowFilter().has_value());
}

// The number comes from the profile's own projects: Maya has two here, so the next is 3. Counting
// Jonas's entry as well would give 4.
TEST_F(HubFixture, ABlankNameBecomesTheNextProjectNumberAndOpensIt) {
    open();
    // Leaves out the fourth entry, "Interview", so the library holds three projects of which two
    // are Maya's.
    stage.library.setLibrary(
        {.profiles = library().profiles,
         .projects = {library().projects[0], library().projects[1], library().projects[2]}});
    // Replacing the library's content does not reach a state that is already open; it has to load
    // again.
    state->load();
    drainEvents();
    ASSERT_EQ(state->myProjects().size(), 2u);
    // The new id and both times are compared with this clock below, so it must not be moved again
    // before those checks.
    stage.clock.advance(std::chrono::minutes(3));
    state->setComposerOpen(true);
    state->selectPipeline(ProjectPipeline::custom);
    state->setProjectName("   ");
    // A spy records only what is emitted after it is made, so it has to exist before the project
    // is created.
    QSignalSpy opened(state.get(), &ProjectHubState::openProjectRequested);

    state->createProject();
    // Busy is set within the call itself, before any answer arrives, which is what lets a second
    // request be refused at once.
    EXPECT_TRUE(state->busy());
    drainEvents();

    // A new entry is appended to the stored list, so the last one is the created one.
    const ProjectSummary created = stage.library.library().projects.back();
    EXPECT_EQ(created.name, "Project 3");
    // The id is the creation time in microseconds, written as text.
    EXPECT_EQ(created.id, std::to_string(stage.clock.nowMicros()));
    EXPECT_EQ(created.pipeline, ProjectPipeline::custom);
    EXPECT_EQ(created.ownerId, "1");
    EXPECT_EQ(created.createdAt, localDateTime(stage.clock.now()));
    EXPECT_EQ(created.lastOpenedAt, created.createdAt);
    EXPECT_FALSE(created.projectFilePath.has_value());
    EXPECT_FALSE(state->busy());
    EXPECT_FALSE(state->composerOpen());
    // Success clears the name and closes the composer; a failed create leaves both as they were.
    EXPECT_TRUE(state->projectName().isEmpty());
    ASSERT_EQ(opened.count(), 1);
    const auto request = opened[0][0].value<ProjectWorkspaceRequest>();
    EXPECT_EQ(request.projectName, "Project 3");
    EXPECT_EQ(request.workflow, ProjectPipeline::custom);
    EXPECT_FALSE(request.guidedTour);
    // Stored last but shown first, because its opening time is the latest.
    EXPECT_EQ(state->myProjects().front().id, created.id);
}

TEST_F(HubFixture, AFailedCreateKeepsTheComposerAndItsText) {
    open();
    state->setComposerOpen(true);
    state->setProjectName("Spring lookbook");
    // The failure stays in force for later saves until it is set to std::nullopt.
    stage.library.setFailure(Operation::save, "disk full");
    QSignalSpy opened(state.get(), &ProjectHubState::openProjectRequested);
    state->createProject();
    drainEvents();
    EXPECT_EQ(state->errorMessage(),
              "Project could not be saved. Check disk access, then try again.");
    EXPECT_FALSE(state->busy());
    EXPECT_TRUE(state->composerOpen());
    EXPECT_EQ(state->projectName(), "Spring lookbook");
    // The project that could not be written does not stay in the list either, so the hub still
    // shows the three it loaded.
    EXPECT_EQ(state->myProjects().size(), 3u);
    EXPECT_EQ(opened.count(), 0);
    state->dismissError();
    EXPECT_TRUE(state->errorMessage().isEmpty());
}

// One busy flag guards all three operations. A refused call is dropped rather than queued, so it
// does not run once the first save ends.
TEST_F(HubFixture, CreateRemoveAndUndoRefuseToStartWhileASaveRuns) {
    open();
    // Switched on after open(), since otherwise the load itself would be held and there would be
    // no projects to act on.
    stage.library.setHolding(true);
    state->createProject();
    ASSERT_TRUE(state->busy());
    state->createProject();
    state->deleteProject(state->myProjects()[0]);
    state->undoRemoval(library().projects[0]);
    // Only the first create reached the library; the second create, the removal and the Undo left
    // no request behind.
    EXPECT_EQ(stage.library.pendingCount(), 1);
    stage.library.releaseAll();
    drainEvents();
    // Creating opened the project, which saves its time without being busy.
    EXPECT_FALSE(state->busy());
    // Three loaded projects plus the one created. A second create slipping through would make
    // five, and a removal would bring it down again.
    EXPECT_EQ(state->myProjects().size(), 4u);
}

// What else can be asked of the library while a create, a removal or an Undo
// is being written: the other two of those wait their turn (busy); opening a
// project and recording its file are changes applied after the one under way,
// so an entry removed there never comes back.
TEST_F(HubFixture, NothingAskedWhileASaveRunsBringsBackWhatItRemoved) {
    using Act = std::function<void(ProjectHubState&)>;
    // The shown order is 12, 11, 10, so index 2 is "Travel vlog", stored as "10".
    const Act removeVlog = [](ProjectHubState& s) { s.deleteProject(s.myProjects()[2]); };
    const Act create = [](ProjectHubState& s) {
        s.setProjectName("Spring");
        s.createProject();
    };
    // "Interview" is at index 0 whether or not the removed vlog has already left the list, so this
    // works as a second action too.
    const Act openInterview = [](ProjectHubState& s) { s.openProject(s.myProjects()[0]); };
    const Act recordInterview = [](ProjectHubState& s) {
        // The returned result is dropped on purpose; the stored list compared below is what counts
        // here.
        static_cast<void>(s.recordProjectFile("12", "/cuts/interview-2.orvproj"));
    };
    // Each expected list is the stored order with Jonas's "20" included. In the last two cases the
    // second action is refused, so only the first one leaves a trace.
    const struct {
        const char* what;
        Act first;
        Act second;
        std::vector<std::string> stored;
    } cases[] = {
        {"open during remove", removeVlog, openInterview, {"20", "11", "12"}},
        {"record during remove", removeVlog, recordInterview, {"20", "11", "12"}},
        {"create during remove", removeVlog, create, {"20", "11", "12"}},
        {"remove during create", create, removeVlog, {"10", "20", "11", "12", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round leaves holding on. It must be off before open(), or the load would
        // wait and the actions would index an empty list.
        stage.library.setHolding(false);
        // Set explicitly because open() fills only an empty library, and the previous round has
        // already changed this one.
        stage.library.setLibrary(library());
        open();
        stage.clock.advance(std::chrono::minutes(1));
        // From here on the first action's write stays pending, so the second action is asked while
        // it is under way.
        stage.library.setHolding(true);
        c.first(*state);
        c.second(*state);
        stage.library.releaseAll();
        drainEvents();
        stage.library.releaseAll();  // what the answers started (opening a created project)
        drainEvents();
        // A created project's id depends on the clock, so it is swapped for "new" to let the table
        // name it in advance.
        const auto named = [&](const std::vector<ProjectSummary>& projects) {
            std::vector<std::string> out = ids(projects);
            std::replace(out.begin(), out.end(), std::to_string(stage.clock.nowMicros()),
                         std::string("new"));
            return out;
        };
        EXPECT_EQ(named(stage.library.library().projects), c.stored);
        // projects() covers every owner, unlike myProjects(), so it can be compared directly with
        // the whole stored list.
        EXPECT_EQ(named(state->projects()), c.stored) << "the hub shows what was written";
    }
}

TEST_F(HubFixture, RemoveThenUndoPutsTheEntryBackOnceAtTheEnd) {
    open();
    QSignalSpy offers(state.get(), &ProjectHubState::undoOffered);
    // Taken as a copy, so it stays usable after the entry has left the list.
    const ProjectSummary removed = state->myProjects()[1];  // "Weekend highlights"
    state->deleteProject(removed);
    drainEvents();
    EXPECT_EQ(ids(stage.library.library().projects), (std::vector<std::string>{"10", "20", "12"}));
    EXPECT_EQ(ids(state->myProjects()), (std::vector<std::string>{"12", "10"}));
    ASSERT_EQ(offers.count(), 1);
    // The offer carries the removed entry itself, which is all undoRemoval() needs to put it back.
    const auto offer = offers[0][0].value<UndoOffer>();
    EXPECT_EQ(offer.message,
              "Removed “Weekend highlights” from the library. Media files are kept.");
    EXPECT_EQ(offer.duration, std::chrono::seconds(8));

    state->undoRemoval(offer.removed);
    drainEvents();
    // Undo appends instead of restoring the old position: 11 was stored third and now comes last.
    // The shown order does not suffer, since it follows the opening time.
    const std::vector<std::string> restored{"10", "20", "12", "11"};
    EXPECT_EQ(ids(stage.library.library().projects), restored);
    EXPECT_EQ(ids(state->myProjects()), (std::vector<std::string>{"12", "11", "10"}))
        << "shown in lastOpenedAt order again";

    // The same offer used twice must leave one entry: 11 is already in the library, so the stored
    // list stays as it is.
    state->undoRemoval(offer.removed);
    drainEvents();
    EXPECT_EQ(ids(stage.library.library().projects), restored) << "no duplicate";
}

TEST_F(HubFixture, TheUndoToastStaysLongerWithAccessibleNavigation) {
    // Set before open(), because the state is built there from the stage's services. The offer
    // then lasts 30 seconds instead of 8.
    stage.accessibleNavigation = true;
    open();
    QSignalSpy offers(state.get(), &ProjectHubState::undoOffered);
    state->deleteProject(state->myProjects()[0]);
    drainEvents();
    ASSERT_EQ(offers.count(), 1);
    EXPECT_EQ(offers[0][0].value<UndoOffer>().duration, std::chrono::seconds(30));
}

// A failed removal and a failed Undo each leave the list as it was before the attempt, with a
// message of their own.
TEST_F(HubFixture, FailedRemovalAndFailedUndoSayWhatHappened) {
    open();
    const ProjectSummary removed = state->myProjects()[0];
    stage.library.setFailure(Operation::save, "read-only");
    state->deleteProject(removed);
    drainEvents();
    EXPECT_EQ(state->errorMessage(),
              "Could not remove the project. Check disk access and try again.");
    EXPECT_EQ(state->myProjects().size(), 3u) << "the list is restored";
    EXPECT_FALSE(state->busy());

    // Lets the second removal succeed, so that the Undo after it is the only step that fails.
    stage.library.setFailure(Operation::save, std::nullopt);
    state->deleteProject(removed);
    drainEvents();
    stage.library.setFailure(Operation::save, "read-only");
    state->undoRemoval(removed);
    drainEvents();
    EXPECT_EQ(state->errorMessage(), "Could not restore the project. Retry Undo.");
    EXPECT_EQ(state->myProjects().size(), 2u) << "the entry is still removed";
}

TEST_F(HubFixture, OpeningMovesTheProjectToTheTopAndPrefersItsProjectFile) {
    open();
    stage.clock.advance(std::chrono::hours(1));
    QSignalSpy opened(state.get(), &ProjectHubState::openProjectRequested);
    // Shown last at index 2 but stored first, which is why the saved copy is looked up at
    // stored[0] below.
    state->openProject(state->myProjects()[2]);  // the oldest, "Travel vlog"
    drainEvents();
    EXPECT_EQ(state->myProjects().front().id, "10");
    EXPECT_EQ(state->myProjects().front().lastOpenedAt, localDateTime(stage.clock.now()));
    const auto stored = stage.library.library().projects;
    EXPECT_EQ(stored[0].lastOpenedAt, localDateTime(stage.clock.now())) << "saved too";
    // Only the shown list is reordered; an opening rewrites the time inside the stored entry
    // without moving it.
    EXPECT_EQ(ids(stored), ids(library().projects)) << "in place, nothing else changed";

    // A project with a saved file opens in the Custom Timeline, whatever it
    // was created as; a failed save of the time does not stop it.
    stage.library.setFailure(Operation::save, "read-only");
    // The opening above changed the shown order to 10, 12, 11, so index 1 is now "Interview", the
    // one entry with a project file.
    ProjectSummary filed = state->myProjects()[1];
    // Changed on the copy to simple, so a custom workflow in the request can only come from the
    // project file.
    filed.pipeline = ProjectPipeline::simple;
    state->openProject(filed);
    drainEvents();
    // Both openings were announced, including the one whose save failed.
    ASSERT_EQ(opened.count(), 2);
    const auto first = opened[0][0].value<ProjectWorkspaceRequest>();
    EXPECT_EQ(first.projectName, "Travel vlog");
    // Without a project file the request keeps the pipeline the project was created with.
    EXPECT_EQ(first.workflow, ProjectPipeline::simple);
    EXPECT_FALSE(first.projectFilePath.has_value());
    const auto second = opened[1][0].value<ProjectWorkspaceRequest>();
    EXPECT_EQ(second.workflow, ProjectPipeline::custom);
    EXPECT_EQ(second.projectFilePath, QString("/videos/interview.orvproj"));
    EXPECT_TRUE(state->errorMessage().isEmpty()) << "nothing is shown";
}

// An opening whose time could not be written keeps it on screen and hands it
// to the next change that is written.
TEST_F(HubFixture, AnOpeningTimeThatFailedToSaveIsWrittenWithTheNextChange) {
    open();
    stage.clock.advance(std::chrono::hours(1));
    // Kept in a variable because it is compared with the stored entry twice, before and after the
    // next successful write.
    const DateTime opened = localDateTime(stage.clock.now());
    stage.library.setFailure(Operation::save, "locked");
    state->openProject(state->myProjects()[2]);  // "Travel vlog"
    drainEvents();
    EXPECT_EQ(state->myProjects().front().id, "10");
    // The screen and the library disagree at this point: the hub shows the new time while the
    // stored entry still has the old one.
    EXPECT_NE(stage.library.library().projects[0].lastOpenedAt, opened) << "not written";

    stage.library.setFailure(Operation::save, std::nullopt);
    // The opened vlog has moved to the top, which puts "Interview" at index 1.
    state->deleteProject(state->myProjects()[1]);  // "Interview"
    drainEvents();
    const auto stored = stage.library.library().projects;
    EXPECT_EQ(ids(stored), (std::vector<std::string>{"10", "20", "11"}));
    // The removal concerns entry 12, yet its write also brings the pending time of entry 10 into
    // the library.
    EXPECT_EQ(stored[0].lastOpenedAt, opened) << "carried by the removal's write";
    EXPECT_EQ(state->myProjects().front().lastOpenedAt, opened);
}

TEST_F(HubFixture, TheProjectFileCallbackRecordsThePathOnThatEntryOnly) {
    open();
    QSignalSpy opened(state.get(), &ProjectHubState::openProjectRequested);
    // An entry without a project file, so the path found later can only come from the callback.
    state->openProject(state->myProjects()[1]);  // "Weekend highlights"
    drainEvents();
    const auto request = opened[0][0].value<ProjectWorkspaceRequest>();
    ASSERT_TRUE(request.onProjectFileSaved);
    // Read after the opening has been saved, so the new opening time is already in it and the path
    // is the only difference left to find.
    const auto before = stage.library.library().projects;

    const Status saved = test::awaitResult(request.onProjectFileSaved("/cuts/weekend.orvproj"));
    drainEvents();
    EXPECT_TRUE(saved.ok());
    const auto after = stage.library.library().projects;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].id == "11") {
            EXPECT_EQ(after[i].projectFilePath, "/cuts/weekend.orvproj");
            // With the path taken out again the entry must equal its earlier self, which had none.
            // This covers the remaining fields without naming them.
            ProjectSummary withoutPath = after[i];
            withoutPath.projectFilePath.reset();
            EXPECT_EQ(withoutPath, before[i]) << "every other field kept";
        } else {
            EXPECT_EQ(after[i], before[i]) << after[i].id << " untouched";
        }
    }
    // Index 0 because opening the project moved it to the top.
    EXPECT_EQ(state->myProjects()[0].projectFilePath, "/cuts/weekend.orvproj");

    // On failure the earlier path must survive, both for the entry and on screen, and the
    // library's own text goes back to the caller instead of becoming a hub message.
    stage.library.setFailure(Operation::save, "read-only");
    const Status failed = test::awaitResult(request.onProjectFileSaved("/elsewhere.orvproj"));
    drainEvents();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(), "read-only") << "the caller reports it";
    EXPECT_EQ(state->myProjects()[0].projectFilePath, "/cuts/weekend.orvproj");
}

// A retry does not go back to the loading phase: the hub remains failed, during the attempt and
// after another failure, until a load succeeds.
TEST_F(HubFixture, AnUnreadableLibraryStaysFailedUntilARetrySucceeds) {
    stage.library.setLibrary(library());
    stage.library.setFailure(Operation::load, "permission denied");
    open();
    const QString message =
        "Your library could not be loaded. Check access to your app data folder and retry.";
    EXPECT_EQ(state->phase(), ProjectHubState::Phase::failed);
    EXPECT_EQ(state->errorMessage(), message);

    // Holds the retry's answer, so the phase can be looked at while the load is still under way.
    stage.library.setHolding(true);
    state->load();
    EXPECT_EQ(state->phase(), ProjectHubState::Phase::failed) << "while retrying";
    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(state->phase(), ProjectHubState::Phase::failed);

    // The fault is lifted but answers are still held, so the next load needs its own release
    // before it can finish.
    stage.library.setFailure(Operation::load, std::nullopt);
    state->load();
    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(state->phase(), ProjectHubState::Phase::ready);
    EXPECT_TRUE(state->errorMessage().isEmpty());
    EXPECT_EQ(state->myProjects().size(), 3u);
}

TEST_F(HubFixture, TheSkeletonMayShowOnlyAfter180Milliseconds) {
    stage.library.setLibrary(library());
    // Without holding, open() would complete the load and the loading phase would be over before
    // the timers move.
    stage.library.setHolding(true);
    open();
    EXPECT_EQ(state->phase(), ProjectHubState::Phase::loading);
    // 179 ms is still too early and one more makes exactly 180, so the limit itself counts as
    // reached.
    stage.timers.advance(std::chrono::milliseconds(179));
    EXPECT_FALSE(state->showSkeleton());
    stage.timers.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(state->showSkeleton());
    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(state->phase(), ProjectHubState::Phase::ready);
}

TEST_F(HubFixture, TheTourFlagOpensTheComposerAndItsLastStepOpensTheWorkspace) {
    open(true);
    EXPECT_TRUE(state->tourActive());
    EXPECT_TRUE(state->composerOpen());
    EXPECT_EQ(state->tourStep(), 0);

    // While the tour runs, Enter in the name field waits for the tour's own button.
    state->setProjectName("Tour project");
    // Blocked by the tour, so no update request gets to the library.
    state->submitProjectName();
    EXPECT_EQ(stage.library.calls(Operation::update), 0);

    // The step goes from 0 to 1 here and to 2 when the card is chosen. A further advance stays at
    // 2, the last step.
    state->advanceGuidedTour();
    state->selectPipeline(ProjectPipeline::simple);  // choosing the card advances too
    EXPECT_EQ(state->tourStep(), 2);
    state->advanceGuidedTour();
    EXPECT_EQ(state->tourStep(), 2) << "the hub has three steps";

    QSignalSpy opened(state.get(), &ProjectHubState::openProjectRequested);
    state->createProject();
    drainEvents();
    ASSERT_EQ(opened.count(), 1);
    const auto request = opened[0][0].value<ProjectWorkspaceRequest>();
    // The tour moves on rather than ending: the request carries the flag while the hub's own tour
    // is switched off.
    EXPECT_TRUE(request.guidedTour);
    EXPECT_FALSE(state->tourActive());
    ASSERT_TRUE(request.tutorialCompleted);
    // Called as the workspace would call it. Creating the project did not invoke it, hence a count
    // of exactly one.
    request.tutorialCompleted();
    EXPECT_EQ(tutorialCalls, 1) << "the callback travels to the workspace";

    // Starts the tour again on the same state with an empty name field.
    state->showTutorial();
    EXPECT_TRUE(state->tourActive() && state->composerOpen());
    EXPECT_TRUE(state->projectName().isEmpty());
    state->finishGuidedTour();
    EXPECT_FALSE(state->tourActive());
    // Finishing the tour within the hub runs the callback directly, which adds the second call.
    EXPECT_EQ(tutorialCalls, 2);
}

// Day and month are written without leading zeros, so 2026-03-05 gives 5/3/2026. Times close to
// midnight keep their own date, and so does one before 1970.
TEST(ProjectRowDelegateTest, DatesArePlainDayMonthYear) {
    const struct {
        const char* stored;
        QString shown;
    } cases[] = {
        {"2026-03-05T09:30:00.000", "5/3/2026"},
        {"2026-12-31T23:59:59.999", "31/12/2026"},
        {"1969-12-31T23:00:00.000", "31/12/1969"},
    };
    for (const auto& c : cases) {
        // The parse result is dereferenced unchecked, so each string in the table has to be a
        // valid date and time.
        EXPECT_EQ(ProjectRowDelegate::dateText(*DateTime::parse(c.stored)), c.shown) << c.stored;
    }
}

}  // namespace
}  // namespace orvella
