// The studio's screens wired together as the root wires them, on an in-memory
// library, driven through the real widgets.

#include "app/studio_routes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/app_entry_gate.h"
#include "app/entry_gate_state.h"
#include "app/navigator.h"
#include "app/studio_editor_services.h"
#include "editor_tools_stage.h"
#include "presentation/manual_editor_screen/manual_editor_screen.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/profile_tile.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_list_view.h"
#include "presentation/onboarding/splash_view.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/workspace_stage.h"
#include "support/future_test_support.h"
#include "support/project_list_driver.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"
#include "testing/fixed_environment.h"
#include "testing/scripted_file_picker.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::Operation;

// Unlike a fixture that enters the hub by itself, this one leaves start() to the tests, so that
// they can first hold, fail or fill the library that the gate reads.
struct Studio : ::testing::Test {
    test::ScreenStage stage;
    test::WorkspaceStage workspaceStage;
    test::EditorToolsStage editorTools{workspaceStage.picker, workspaceStage.notifications,
                                       stage.ids, stage.timers};
    // No transitions: each change is complete when the call returns.
    Navigator navigator{nullptr, [] { return true; }};
    StudioRoutes routes{navigator, stage.services(), workspaceStage.services(),
                        editorTools.services(), workspaceStage.preview.services};

    Studio() {
        navigator.resize(1280, 800);
        navigator.show();
    }

    // Gives null when another kind of screen is on top, so the tests use it both to ask which
    // screen is shown and to reach it.
    template <typename Screen>
    Screen* top() {
        return qobject_cast<Screen*>(navigator.top());
    }

    // The login has two homes: inside the entry gate at start-up, and as a screen of its own after
    // switching profile. The answer is null while the gate still shows its splash, and on other
    // screens.
    LoginScreen* login() {
        if (auto* gate = top<AppEntryGate>()) {
            return gate->login();
        }
        return top<LoginScreen>();
    }

    // Maya's hub, entered from the login, with her two projects (the tour
    // already done).
    ProjectHubScreen* enterMayasHub() {
        // Has to precede start(), since the gate reads the flag as it loads and decides on the
        // tour from it.
        EXPECT_TRUE(test::awaitResult(stage.library.markTutorialCompleted()).ok());
        // With the last arguments 30 and 1 the hub lists Teaser first and Travel vlog second.
        // Tests that press a row by its index rely on this order.
        stage.library.setLibrary(
            {.profiles = {{.id = "1", .name = "Maya"}},
             .projects = {test::stageProject("10", "Travel vlog", ProjectPipeline::simple, "1", 30),
                          test::stageProject("11", "Teaser", ProjectPipeline::simple, "1", 1)}});
        routes.start();
        drainEvents();
        // The draining above lets the gate replace its splash; before that login() would be null
        // here.
        test::press(login()->findChild<ProfileTile*>("profileTile"));
        drainEvents();
        return top<ProjectHubScreen>();
    }

    // Needs a login on screen with its name editor ready. Return submits the name, and the
    // draining lets the profile be stored and its hub open.
    void enterNewProfile(const QString& name) {
        auto* editor = login()->findChild<QLineEdit*>("creatorNameEditor");
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        drainEvents();
    }
};

TEST_F(Studio, WithoutASessionFileTheSplashGivesWayToLoginWithTheTour) {
    // Holding keeps the library's answers pending, which freezes the gate on its splash. Otherwise
    // the splash would be gone before it could be looked at.
    stage.library.setHolding(true);
    routes.start();
    auto* gate = top<AppEntryGate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->splash(), nullptr);
    EXPECT_EQ(gate->login(), nullptr);
    EXPECT_EQ(gate->state().tutorialFlag(), EntryGateState::TutorialFlag::unknown);

    // The held answer now arrives. The library has no completed tutorial, so the flag goes from
    // unknown to a login that offers the tour.
    stage.library.releaseAll();
    drainEvents();
    ASSERT_NE(gate->login(), nullptr);
    EXPECT_TRUE(gate->login()->isVisible());
    EXPECT_TRUE(gate->login()->state().showTour());
}

// The gate never stays on the splash: an unreadable library offers the tour,
// a completed tour is not offered again.
TEST_F(Studio, TheTourIsOfferedUnlessTheLibrarySaysItWasCompleted) {
    // The "unreadable" row also marks the tutorial completed: the failed read has to win over the
    // stored flag, so the tour is offered although the library holds true.
    const struct {
        const char* what;
        bool completed;
        bool unreadable;
        bool showTour;
    } cases[] = {{"unreadable", true, true, true},
                 {"not completed", false, false, true},
                 {"completed", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own library, navigator and routes, so a flag marked in one row cannot
        // reach the next. The workspace and editor services are shared, as no row opens a
        // workspace.
        test::ScreenStage local;
        if (c.completed) {
            ASSERT_TRUE(test::awaitResult(local.library.markTutorialCompleted()).ok());
        }
        if (c.unreadable) {
            local.library.setFailure(Operation::hasCompletedTutorial, "corrupt");
        }
        Navigator nav(nullptr, [] { return true; });
        StudioRoutes studio(nav, local.services(), workspaceStage.services(),
                            editorTools.services(), workspaceStage.preview.services);
        studio.start();
        drainEvents();
        auto* gate = qobject_cast<AppEntryGate*>(nav.top());
        ASSERT_NE(gate->login(), nullptr);
        EXPECT_EQ(gate->login()->state().showTour(), c.showTour);
    }
}

TEST_F(Studio, EnterCreatesAProfileAndOpensItsHubInPlaceOfTheGate) {
    routes.start();
    drainEvents();
    enterNewProfile("Maya");

    // The hub replaces the gate instead of being pushed over it, so there is no login left to go
    // back to.
    ASSERT_EQ(navigator.depth(), 1) << "the gate and the login are gone";
    auto* hub = top<ProjectHubScreen>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->state().profile().name, "Maya");
    EXPECT_EQ(stage.library.library().profiles.size(), 1u);
    // Nothing has marked the tutorial completed, so the new profile's hub starts the tour, with
    // the composer open for it.
    EXPECT_TRUE(hub->state().tourActive()) << "the show-tour flag travelled with it";
    EXPECT_TRUE(hub->state().composerOpen());
}

TEST_F(Studio, AfterSwitchProfileTheLoginNeverStartsTheTour) {
    routes.start();
    drainEvents();
    enterNewProfile("Maya");
    test::press(top<ProjectHubScreen>()->findChild<QToolButton*>("railSwitchProfileButton"));
    drainEvents();

    auto* again = top<LoginScreen>();
    ASSERT_NE(again, nullptr);
    // The flag in the library is still false, as the two checks below show. The login stays
    // without the tour because it was reached by switching profile, not because the tour was done.
    EXPECT_FALSE(again->state().showTour());
    EXPECT_FALSE(again->state().tutorialCompleted());
    EXPECT_FALSE(stage.library.tutorialCompleted());
    auto* tile = again->findChild<ProfileTile*>("profileTile");
    ASSERT_NE(tile, nullptr);
    test::press(tile);
    drainEvents();
    auto* hub = top<ProjectHubScreen>();
    ASSERT_NE(hub, nullptr);
    // The login's answer travels on to the hub, so entering through the tile starts no tour and
    // leaves the composer closed.
    EXPECT_FALSE(hub->state().tourActive());
    EXPECT_FALSE(hub->state().composerOpen());
}

TEST_F(Studio, AProjectOpensOverTheHubAndBackReturnsToIt) {
    auto* hub = enterMayasHub();
    ASSERT_NE(hub, nullptr);
    auto* list = hub->findChild<ProjectListView*>("projectList");
    ASSERT_EQ(test::projectRowNames(list), (QStringList{"Teaser", "Travel vlog"}));
    // Moves the clock on so that the opening below is later than Teaser's last one. That puts
    // Travel vlog first when the hub is seen again.
    stage.clock.advance(std::chrono::hours(1));
    test::pressProjectRow(list, 1);
    drainEvents();

    ASSERT_EQ(navigator.depth(), 2);
    auto* workspace = top<RenderHomeScreen>();
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->state().projectName(), "Travel vlog");
    EXPECT_EQ(workspace->state().workspaceMode(), WorkspaceMode::automatic);

    test::press(workspace->findChild<QToolButton*>("backToStudioButton"));
    drainEvents();
    // The very same hub object, not a rebuilt one: it stays alive under the workspace, and its
    // state has taken in the new order.
    ASSERT_EQ(navigator.top(), hub);
    EXPECT_EQ(hub->state().myProjects().front().name, "Travel vlog") << "moved to the top";
}

// Every workspace holds the Custom Editor, active only while it is the
// workflow in view.
TEST_F(Studio, TheWorkspaceEmbedsTheCustomEditorActiveOnlyWhileShown) {
    auto* hub = enterMayasHub();
    ASSERT_NE(hub, nullptr);
    test::pressProjectRow(hub->findChild<ProjectListView*>("projectList"), 0);
    drainEvents();
    auto* shown = top<RenderHomeScreen>();
    ASSERT_NE(shown, nullptr);
    // The editor exists while the automatic workflow is still in view, so inactive here means
    // built but idle, not absent.
    auto* editor = qobject_cast<ManualEditorScreen*>(shown->customEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->state().isActive());

    // The change reaches the editor before the call returns, so no events are drained in between.
    shown->state().setWorkspaceMode(WorkspaceMode::manual);
    EXPECT_TRUE(editor->state().isActive());
    // The workspace tour has no video or export widget of its own to point at; it must hand out
    // the editor's anchors, and the same pointers are expected.
    EXPECT_EQ(shown->tourTarget(WorkspaceTour::Step::editorVideo), editor->addVideoAnchor());
    EXPECT_EQ(shown->tourTarget(WorkspaceTour::Step::editorExport), editor->exportAnchor());
    shown->state().setWorkspaceMode(WorkspaceMode::automatic);
    EXPECT_FALSE(editor->state().isActive());

    // The editor goes before its tools.
    test::press(shown->findChild<QToolButton*>("backToStudioButton"));
    drainEvents();
    ASSERT_EQ(navigator.top(), hub);
}

// Escape and Alt+Left leave the workspace as "Back to studio" does.
TEST_F(Studio, EscapeOrAltLeftGoesBackToTheHub) {
    auto* hub = enterMayasHub();
    ASSERT_NE(hub, nullptr);
    // Qt delivers shortcuts within the active window, so the navigator is made active before the
    // keys are sent.
    QApplication::setActiveWindow(&navigator);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Left, Qt::AltModifier}};
    // The second pass opens a workspace again from the same hub, so it also shows that leaving by
    // Escape keeps the hub usable.
    for (const auto& k : keys) {
        test::pressProjectRow(hub->findChild<ProjectListView*>("projectList"), 0);
        drainEvents();
        auto* workspace = top<RenderHomeScreen>();
        ASSERT_NE(workspace, nullptr);
        // The key is sent to the workspace itself, not to a child that could take it for its own
        // use.
        workspace->setFocus();
        QTest::keyClick(workspace, k.key, k.modifiers);
        drainEvents();
        EXPECT_EQ(navigator.top(), hub)
            << QKeySequence(k.key | k.modifiers).toString().toStdString();
    }
}

// The tutorial callback reaches the library from any later screen, long
// after the gate that made it is gone; a failure to record it is swallowed.
TEST_F(Studio, TheTutorialCallbackOutlivesTheGate) {
    routes.start();
    drainEvents();
    enterNewProfile("Maya");
    auto* hub = top<ProjectHubScreen>();
    // The request carried by this signal holds the callback, so the spy is a way to get at it from
    // outside the screens.
    QSignalSpy opened(&hub->state(), &ProjectHubState::openProjectRequested);
    hub->state().createProject();
    drainEvents();
    ASSERT_EQ(opened.count(), 1);
    ASSERT_NE(top<RenderHomeScreen>(), nullptr);
    // Copied out of the recorded signal. The gate was already replaced when the hub opened, so the
    // callback must not lean on it.
    const TutorialCompleted completed =
        opened[0][0].value<ProjectWorkspaceRequest>().tutorialCompleted;
    ASSERT_TRUE(completed);

    // While the write fails the wait gives the same true as when it works; the library's flag is
    // what tells the two apart. The same callback can be called again once the failure is lifted.
    stage.library.setFailure(Operation::markTutorialCompleted, "read-only");
    EXPECT_TRUE(test::awaitFuture(completed()));
    EXPECT_FALSE(stage.library.tutorialCompleted());
    stage.library.setFailure(Operation::markTutorialCompleted, std::nullopt);
    EXPECT_TRUE(test::awaitFuture(completed()));
    EXPECT_TRUE(stage.library.tutorialCompleted());
}

// Works on the gate's state alone, with no navigator or widgets, since the case needs the gate to
// be still open when the tour ends.
TEST(EntryGateStateTest, CompletingTheTourWhileTheGateIsOpenClosesItThere) {
    test::ScreenStage stage;
    EntryGateState gate(stage.library);
    gate.load();
    drainEvents();
    ASSERT_TRUE(gate.showTour());
    stage.library.setFailure(Operation::markTutorialCompleted, "read-only");
    // The first call fetches the callback and the second runs it. Its write fails, yet the state
    // held in memory moves to completed, so the tour is not shown again at this gate.
    test::awaitFuture(gate.tutorialCompleted()());
    drainEvents();
    EXPECT_EQ(gate.tutorialFlag(), EntryGateState::TutorialFlag::completed)
        << "closed for now even though it could not be written";
}

}  // namespace
}  // namespace orvella
