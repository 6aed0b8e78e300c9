// The wiring of the login and hub widgets to their states, driven through the
// real widgets by object name.

#include <initializer_list>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "presentation/onboarding/access_panel.h"
#include "presentation/onboarding/hub_side_rail.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/profile_tile.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_list_view.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "presentation/tour/guided_tour_overlay.h"
#include "presentation/workspace_stage.h"
#include "support/project_list_driver.h"
#include "support/qt_printers.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::stageProject;

// Exercises the login screen and the project hub with clicks and keys, on a ScreenStage whose
// library can be preloaded, made to fail or made to hold its operations, and whose timers are
// advanced by hand. A test prepares the library first, then builds and shows the screen, and
// drains events so that pending work reaches the widgets. Results are read from the widgets, from
// signals spied on the screen's state, or from the library's contents. The login tests build their
// own screens, while the hub tests share a fixture whose open() does the set-up. One test also
// builds a RenderHomeScreen, to check the accessible names there.
const UserProfile kMaya{.id = "1", .name = "Maya"};

// Both projects belong to profile "1", which is Maya's id. The last argument sets how long ago a
// project was opened: Weekend highlights with 5 is listed before Travel vlog with 30.
SessionLibrary::Library mayasLibrary() {
    return {
        .profiles = {kMaya},
        .projects = {stageProject("10", "Travel vlog", ProjectPipeline::simple, "1", 30),
                     stageProject("11", "Weekend highlights", ProjectPipeline::simple, "1", 5)}};
}

// Finds the first child of that name that is not hidden, by itself or by a parent, relative to the
// window; the window itself need not be shown. Returns null when there is none, so a caller can
// also use it to prove that something is absent.
template <typename T = QWidget>
T* visibleChild(const QWidget* root, const QString& name) {
    for (T* child : root->findChildren<T*>(name)) {
        if (child->isVisibleTo(root->window())) {
            return child;
        }
    }
    return nullptr;
}

TEST(LoginScreenTest, AFirstUserTypesANameAndEntersWithEnter) {
    test::ScreenStage stage;
    LoginScreen screen(new LoginState(stage.services(), true, {}));
    screen.resize(1280, 800);
    screen.show();
    // A widget has the keyboard focus only while its window is active, so hasFocus() below would
    // stay false without this.
    QApplication::setActiveWindow(&screen);
    QSignalSpy entered(&screen.state(), &LoginState::entered);
    drainEvents();

    auto* editor = screen.findChild<QLineEdit*>("creatorNameEditor");
    ASSERT_NE(editor, nullptr);
    // Focus can arrive some event loop turns after the window is shown, so the test waits for it
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }))
        << "with no profiles the name field takes the focus";
    EXPECT_EQ(visibleChild(&screen, "profileTile"), nullptr) << "no WELCOME BACK section";

    QTest::keyClicks(editor, "Maya");
    QTest::keyClick(editor, Qt::Key_Return);
    drainEvents();
    // An assertion and not an expectation, because the next line indexes the spy's list and must
    // not run when it is empty.
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered[0][0].value<UserProfile>().name, "Maya");
    EXPECT_TRUE(editor->text().isEmpty());
}

TEST(LoginScreenTest, TilesEnterOrRemoveAtOnceAndBlankNamesAreRefused) {
    test::ScreenStage stage;
    // The projects all carry Maya's id, so her tile must report two of them even with a second
    // profile in the library.
    stage.library.setLibrary(
        {.profiles = {kMaya, {.id = "2", .name = "Jonas"}}, .projects = mayasLibrary().projects});
    LoginScreen screen(new LoginState(stage.services(), false, {}));
    screen.resize(900, 1000);
    screen.show();
    drainEvents();
    EXPECT_FALSE(screen.isWide());

    auto tiles = screen.findChildren<ProfileTile*>("profileTile");
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->accessibleDescription(), "2 projects · local workspace");

    // The second tile is Jonas. After this press the tiles list may point to a widget that is
    // gone, so the later steps look the tiles up again.
    test::press(tiles[1]->removeButton());
    drainEvents();
    EXPECT_EQ(stage.library.library().profiles.size(), 1u) << "removed without a question";

    auto* enter = screen.findChild<QPushButton*>("enterButton");
    // The name field has not been touched, so this submits a blank name.
    test::press(enter);
    drainEvents();
    auto* error = screen.findChild<QLabel*>("loginError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Enter a name to create a profile.");

    QSignalSpy entered(&screen.state(), &LoginState::entered);
    // The removed tile's widget may be destroyed later than the drained events, so wait until a
    // single one is left before picking a tile to press.
    QTRY_COMPARE(screen.findChildren<ProfileTile*>("profileTile").size(), 1);
    auto* maya = visibleChild<ProfileTile>(&screen, "profileTile");
    ASSERT_NE(maya, nullptr);
    test::press(maya);
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered[0][0].value<UserProfile>(), kMaya);
}

TEST(LoginScreenTest, TheLayoutTurnsAt980) {
    test::ScreenStage stage;
    LoginScreen screen(new LoginState(stage.services(), false, {}));
    // 980 is the narrowest wide window, and 979 below is the widest narrow one, so an off-by-one
    // in the limit shows up.
    screen.resize(980, 800);
    screen.show();
    drainEvents();
    EXPECT_TRUE(screen.isWide());
    auto* story = screen.findChild<QWidget*>("loginStory");
    auto* panel = screen.accessPanel();
    // The two widgets may have different parents, so both corners are mapped to the screen before
    // they are compared.
    EXPECT_LT(story->mapTo(&screen, QPoint()).x(), panel->mapTo(&screen, QPoint()).x())
        << "side by side";
    // The same screen is resized, not a new one built, so the layout has to change while the
    // window is open.
    screen.resize(979, 800);
    drainEvents();
    EXPECT_FALSE(screen.isWide());
    EXPECT_LT(story->mapTo(&screen, QPoint()).y(), panel->mapTo(&screen, QPoint()).y())
        << "the story above the panel";
    // In the stacked layout the panel does not stretch over the full 979 pixels.
    EXPECT_LE(panel->width(), 520);
}

// Maya's projects A to E, A opened last.
SessionLibrary::Library fiveProjects() {
    SessionLibrary::Library library{.profiles = {kMaya}, .projects = {}};
    for (int i = 0; i < 5; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        // The ids run from 10 to 14 and the ages from 1 to 5, so newest first reads A, B, C, D, E.
        library.projects.push_back(
            stageProject(std::to_string(10 + i), name, ProjectPipeline::simple, "1", i + 1));
    }
    return library;
}

// A library that could not be read offers nothing to change, says why, and
// offers Retry (with the keyboard focus on it), which brings the profiles.
TEST(LoginScreenTest, AFailedLoadKeepsCreatingOffUntilRetryReadsTheLibrary) {
    test::ScreenStage stage;
    stage.library.setLibrary(
        {.profiles = {kMaya, {.id = "2", .name = "Jonas"}}, .projects = mayasLibrary().projects});
    // Set before the screen is built, so that its first load already fails.
    stage.library.setFailure(test::Operation::load, "the file is in use");
    LoginScreen screen(new LoginState(stage.services(), false, {}));
    screen.resize(1280, 800);
    screen.show();
    QApplication::setActiveWindow(&screen);
    drainEvents();

    auto* editor = screen.findChild<QLineEdit*>("creatorNameEditor");
    auto* enter = screen.findChild<QPushButton*>("enterButton");
    auto* error = screen.findChild<QLabel*>("loginError");
    auto* retry = screen.findChild<QPushButton*>("loginRetryButton");
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_FALSE(enter->isEnabled());
    EXPECT_EQ(error->text(),
              "Could not load profiles: the file is in use\nProfiles cannot be created or "
              "removed until the library loads.");
    ASSERT_TRUE(retry->isVisible());
    // With the name field disabled, Retry is where a keyboard user has to start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return retry->hasFocus(); }));

    // An empty optional clears the failure, so the next load succeeds.
    stage.library.setFailure(test::Operation::load, std::nullopt);
    // Space presses a button that has the focus, so this also proves that Retry works without the
    // pointer.
    QTest::keyClick(retry, Qt::Key_Space);
    drainEvents();
    EXPECT_FALSE(retry->isVisible());
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(editor->isEnabled());
    const auto tiles = screen.findChildren<ProfileTile*>("profileTile");
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tiles[0]->hasFocus(); }))
        << "the keyboard carries on at the first profile";
    EXPECT_EQ(stage.library.calls(test::Operation::update), 0) << "nothing was written";
}

// Every control a user can operate is named for assistive technology: its
// label, or its tooltip when it has none.
TEST(OnboardingAccessibilityTest, EveryControlHasAnAccessibleName) {
    test::ScreenStage stage;
    stage.library.setLibrary(mayasLibrary());
    LoginScreen login(new LoginState(stage.services(), false, {}));
    ProjectHubScreen hub(new ProjectHubState(stage.services(), kMaya, false, {}));
    // The composer's fields and buttons are checked only while they are visible, so it is opened
    // first.
    hub.state().setComposerOpen(true);
    test::WorkspaceStage workspaceStage;
    RenderHomeScreen workspace(new RenderHomeScreenState({.projectName = "Teaser",
                                                          .projectFilePath = std::nullopt,
                                                          .workflow = ProjectPipeline::simple},
                                                         workspaceStage.services()),
                               new QWidget, workspaceStage.preview.services);
    const auto screens = std::initializer_list<QWidget*>{&login, &hub, &workspace};
    for (QWidget* screen : screens) {
        screen->resize(900, 1000);
        screen->show();
    }
    drainEvents();
    // Indexing the first project needs a loaded library, which is why events are drained before
    // this line. The second drain lets the toast appear before the controls are collected.
    hub.state().deleteProject(hub.state().myProjects()[0]);  // an Undo toast
    drainEvents();
    int checked = 0;
    for (QWidget* screen : screens) {
        for (QWidget* control : screen->findChildren<QWidget*>()) {
            // Buttons, line edits and item views count as operable. Labels and plain containers
            // are passed over, as are controls hidden within their screen.
            const bool operable = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                  qobject_cast<QLineEdit*>(control) != nullptr ||
                                  qobject_cast<QAbstractItemView*>(control) != nullptr;
            if (!operable || !control->isVisibleTo(screen)) {
                continue;
            }
            ++checked;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            // Trimmed, so a name made of spaces counts as missing. The class and object name in
            // the message tell which control failed.
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }
    // Keeps the test from passing because the search found hardly anything to check.
    EXPECT_GT(checked, 15);
}

// The stage is declared before the screen, so the screen is destroyed first, while the services
// its state was given still exist.
struct HubScreenFixture : ::testing::Test {
    test::ScreenStage stage;
    std::unique_ptr<ProjectHubScreen> screen;

    // Fills the library before the state is created. Pass false for mayasProjects to keep a
    // library the test has set itself; otherwise Maya's two projects replace it. A second call
    // replaces the screen with a new one.
    void open(QSize size, bool mayasProjects = true) {
        if (mayasProjects) {
            stage.library.setLibrary(mayasLibrary());
        }
        screen = std::make_unique<ProjectHubScreen>(
            new ProjectHubState(stage.services(), kMaya, false, {}));
        screen->resize(size);
        screen->show();
        drainEvents();
    }
};

// Wide windows have the rail; narrower ones move the brand, the accounts
// button and "Switch profile" into the page.
TEST_F(HubScreenFixture, TheRailGivesWayToTheHeaderBelow1060) {
    // 1060 and 1059 are the two sides of the limit; 1280 and 700 stand well clear of it.
    const struct {
        int width;
        bool rail;
    } cases[] = {{1280, true}, {1060, true}, {1059, false}, {700, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        open({c.width, 800});
        // One flag decides all the checks below: the rail is shown exactly when the header and
        // page controls are hidden, so no width offers both or neither.
        EXPECT_EQ(screen->hasRail(), c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("hubSideRail")->isVisible(), c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("headerLogo")->isVisible(), !c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("headerAccountsButton")->isVisible(), !c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("headerWalkthroughButton")->isVisible(), !c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("pageSwitchProfileButton")->isVisible(), !c.rail);
    }
}

// Below the rail's width the walkthrough is still one click away.
TEST_F(HubScreenFixture, TheHeaderStartsTheWalkthroughWithoutTheRail) {
    open({900, 800});
    ASSERT_FALSE(screen->hasRail());
    auto* walkthrough = screen->findChild<QToolButton*>("headerWalkthroughButton");
    ASSERT_NE(walkthrough, nullptr);
    // The button is looked up as a tool button, and its accessible name is what tells a screen
    // reader user its purpose.
    EXPECT_EQ(walkthrough->accessibleName(), "Guided walkthrough");
    EXPECT_FALSE(screen->state().tourActive());
    test::press(walkthrough);
    drainEvents();
    EXPECT_TRUE(screen->state().tourActive());
    // The tour starts at step 0, and the overlay has to point at the widget the screen itself
    // names for that step.
    EXPECT_EQ(screen->state().tourStep(), 0);
    EXPECT_TRUE(screen->tourOverlay()->isVisible());
    EXPECT_EQ(screen->tourOverlay()->target(), screen->tourTarget(0));
}

TEST_F(HubScreenFixture, AccountsControlsWaitForAHandler) {
    open({1280, 800});
    auto* rail = screen->findChild<QPushButton*>("railAccountsButton");
    auto* header = screen->findChild<QToolButton*>("headerAccountsButton");
    // Without a handler a click could do nothing, so both buttons stay disabled until
    // setAccountsHandler() is called.
    EXPECT_FALSE(rail->isEnabled());
    EXPECT_FALSE(header->isEnabled());
    int opened = 0;
    screen->setAccountsHandler([&](QWidget* parent) {
        // The handler receives the screen, which it can use as the parent of whatever it opens.
        EXPECT_EQ(parent, screen.get());
        ++opened;
    });
    EXPECT_TRUE(rail->isEnabled());
    EXPECT_TRUE(header->isEnabled());
    test::press(rail);
    // At 1280 the header's button is hidden behind the rail layout, so it is triggered with
    // click(), which needs an enabled button but not a visible one.
    header->click();
    EXPECT_EQ(opened, 2);
}

TEST_F(HubScreenFixture, SwitchProfileFromTheRailAndFromThePage) {
    open({1280, 800});
    QSignalSpy signOut(&screen->state(), &ProjectHubState::signOutRequested);
    test::press(screen->findChild<QToolButton*>("railSwitchProfileButton"));
    // Below 1060 the rail gives way to the page's own button. The spy stays on the same state, so
    // two presses must add up to two requests.
    screen->resize(900, 800);
    drainEvents();
    test::press(screen->findChild<QPushButton*>("pageSwitchProfileButton"));
    EXPECT_EQ(signOut.count(), 2);
}

// The rows offer what a row of buttons would: a click on the row or its open
// button opens the project, the remove button removes it with an Undo.
TEST_F(HubScreenFixture, RowsOpenAndRemoveWithThePointerAndUndoBringsThemBack) {
    open({1280, 800});
    auto* list = screen->findChild<ProjectListView*>("projectList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(test::projectRowNames(list), (QStringList{"Weekend highlights", "Travel vlog"}))
        << "newest first";
    QSignalSpy opened(&screen->state(), &ProjectHubState::openProjectRequested);
    // Row 1 is Travel vlog, the older of the two projects.
    test::pressProjectRow(list, 1);
    // Opening moved Travel vlog to the top; Weekend highlights is second now.
    test::pressProjectRow(list, 1, ProjectRowDelegate::Part::open);
    drainEvents();
    // Both requests must be there before they are indexed. Their order shows that the second press
    // met the reordered list.
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened[0][0].value<ProjectWorkspaceRequest>().projectName, "Travel vlog");
    EXPECT_EQ(opened[1][0].value<ProjectWorkspaceRequest>().projectName, "Weekend highlights");

    // The buttons' tooltips name their project.
    const QPoint remove = test::projectRowPoint(list, 0, ProjectRowDelegate::Part::remove);
    // The event is sent straight to the viewport with a point inside the remove button, so the
    // test needs no hovering pointer and no tooltip delay.
    QHelpEvent tip(QEvent::ToolTip, remove, list->viewport()->mapToGlobal(remove));
    QApplication::sendEvent(list->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), "Remove " + test::projectRowNames(list)[0] + " from library");
    // The tooltip is shared by the whole application, so it is hidden before the next steps.
    QToolTip::hideText();

    // The name is read before the removal, because afterwards row 0 is another project.
    const QString removed = test::projectRowNames(list)[0];
    test::pressProjectRow(list, 0, ProjectRowDelegate::Part::remove);
    drainEvents();
    ASSERT_TRUE(screen->toasts()->isShowing());
    auto* undo = screen->toasts()->current()->findChild<QPushButton*>("toastAction");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "Undo");
    // The project leaves the library at once and not when the toast ends, so Undo has to put it
    // back.
    EXPECT_EQ(stage.library.library().projects.size(), 1u);
    EXPECT_FALSE(test::projectRowNames(list).contains(removed));
    test::press(undo);
    drainEvents();
    EXPECT_EQ(stage.library.library().projects.size(), 2u);
    EXPECT_TRUE(test::projectRowNames(list).contains(removed));
    EXPECT_EQ(screen->findChild<QLabel*>("projectCount")->text(),
              "2 projects · Media files stay in their original location");
}

TEST_F(HubScreenFixture, TheComposerSaysItIsSavingAndRowsWaitMeanwhile) {
    open({1280, 900});
    test::press(screen->findChild<QPushButton*>("composerToggle"));
    auto* create = screen->findChild<QPushButton*>("createProjectButton");
    ASSERT_TRUE(create->isVisible());
    // Switched on after open(), so the load has already finished and the creation is the first
    // operation to be held.
    stage.library.setHolding(true);
    QTest::keyClicks(screen->findChild<QLineEdit*>("projectNameEditor"), "Spring lookbook");
    test::press(screen->findChild<QWidget*>("customTimelineCard"));
    test::press(create);
    // Checked without draining events: the button must change during the press itself, or a quick
    // second click could create another project.
    EXPECT_EQ(create->text(), "Saving project…");
    EXPECT_FALSE(create->isEnabled());
    // Rows take neither clicks nor keys while the library is written.
    auto* list = screen->findChild<ProjectListView*>("projectList");
    QSignalSpy opened(&screen->state(), &ProjectHubState::openProjectRequested);
    // Four attempts follow, by pointer and by key, to open and to remove. An open would show up in
    // the spy and a removal as a second pending operation.
    test::pressProjectRow(list, 0);
    test::pressProjectRow(list, 0, ProjectRowDelegate::Part::remove);
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(stage.library.pendingCount(), 1) << "only the creation waits";

    // Lets the held creation finish. The new project then opens without a further click, with the
    // workflow of the card chosen above.
    stage.library.releaseNext();
    drainEvents();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].value<ProjectWorkspaceRequest>().projectName, "Spring lookbook");
    EXPECT_EQ(opened[0][0].value<ProjectWorkspaceRequest>().workflow, ProjectPipeline::custom);
    EXPECT_FALSE(create->isVisibleTo(screen.get())) << "the composer closed";
}

// Enter opens and Delete removes the current row; the focus then stays in the
// list on the neighbouring row, and Ctrl+Z's Undo brings the focus back to
// the restored project.
TEST_F(HubScreenFixture, TheKeyboardOpensAndRemovesRowsAndTheFocusKeepsItsPlace) {
    stage.library.setLibrary(fiveProjects());
    // False keeps the five projects set above; the default would replace them with Maya's two.
    open({1280, 800}, false);
    QApplication::setActiveWindow(screen.get());
    auto* list = screen->findChild<ProjectListView*>("projectList");
    // Gives the focus the way the Tab key would, which must make a row current so that the arrow
    // keys have a starting point.
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    EXPECT_EQ(list->currentRow(), 0) << "the focus lands on the first row";

    QSignalSpy opened(&screen->state(), &ProjectHubState::openProjectRequested);
    // Down moves from A in row 0 to B in row 1, and Return opens B.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].value<ProjectWorkspaceRequest>().projectName, "B");
    drainEvents();

    // Opening moved B to the top; remove the row under the focus (A, now second).
    const QStringList before = test::projectRowNames(list);
    // The exact order is asserted because the rows below are addressed by number.
    ASSERT_EQ(before, (QStringList{"B", "A", "C", "D", "E"}));
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    drainEvents();
    EXPECT_EQ(test::projectRowNames(list), (QStringList{"B", "C", "D", "E"}));
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentRow(), 1) << "C took A's place and has the focus";
    ASSERT_TRUE(screen->toasts()->isShowing());

    // The last row: the focus moves up to the new last one.
    list->setCurrentRow(3);
    // E is in row 3, the last of four. No row can move up into its place, so the current row has
    // to become 2.
    QTest::keyClick(list, Qt::Key_Delete);
    drainEvents();
    EXPECT_EQ(test::projectRowNames(list), (QStringList{"B", "C", "D"}));
    EXPECT_EQ(list->currentRow(), 2);

    // Only the latest removal is undone: E returns, while A, removed before it, stays away.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    drainEvents();
    EXPECT_EQ(test::projectRowNames(list), (QStringList{"B", "C", "D", "E"}));
    EXPECT_TRUE(list->hasFocus());
    // Reads the name from the model, since row 3 being current would not show which project is in
    // it.
    EXPECT_EQ(list->model()->index(list->currentRow(), 0).data().toString(), "E")
        << "the restored project has the focus";
}

// The toast's Undo pressed from the keyboard hands the focus back to the list.
TEST_F(HubScreenFixture, UndoFromTheToastReturnsTheFocusToTheList) {
    stage.library.setLibrary(fiveProjects());
    open({1280, 800}, false);
    QApplication::setActiveWindow(screen.get());
    auto* list = screen->findChild<ProjectListView*>("projectList");
    list->setFocus();
    // Row 2 is C, with neighbours on both sides, so its return to the right place can be told from
    // being added at an end.
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Delete);
    drainEvents();
    auto* undo = screen->toasts()->current()->findChild<QPushButton*>("toastAction");
    undo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return undo->hasFocus(); }));
    // Otherwise the toast could vanish while a keyboard user is about to press its button.
    EXPECT_FALSE(screen->toasts()->isCountingDown()) << "it waits while it has the focus";
    QTest::keyClick(undo, Qt::Key_Space);
    drainEvents();
    EXPECT_EQ(test::projectRowNames(list), (QStringList{"A", "B", "C", "D", "E"}));
    // The pressed button goes away with its toast, so the focus must be handed on, or later keys
    // would reach no row.
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentRow(), 2);
}

// The list never scrolls by itself: the wheel over it scrolls the page, and
// moving through the rows with the keyboard brings the current one into view.
TEST_F(HubScreenFixture, ThePageScrollsForTheWheelAndFollowsTheKeyboard) {
    SessionLibrary::Library many{.profiles = {kMaya}, .projects = {}};
    for (int i = 0; i < 40; ++i) {
        // Forty rows are far taller than a window of 700, so the page has something to scroll.
        // Project 0 is the newest and comes first.
        many.projects.push_back(stageProject(std::to_string(100 + i),
                                             "Project " + std::to_string(i),
                                             ProjectPipeline::simple, "1", i + 1));
    }
    stage.library.setLibrary(many);
    open({1280, 700}, false);
    QApplication::setActiveWindow(screen.get());
    auto* scroll = screen->findChild<QScrollArea*>("libraryScroll");
    auto* list = screen->findChild<ProjectListView*>("projectList");
    const QPoint at = test::projectRowPoint(list, 0);
    // A wheel the list lets pass on reaches the page (Qt hands a wheel event
    // a widget ignores to its parents).
    QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    // The list must leave the event unaccepted, or the page would not get it.
    EXPECT_FALSE(wheel.isAccepted());
    QApplication::sendEvent(scroll->viewport(), &wheel);
    // A delta of -120 is one notch of the wheel towards the user, which scrolls down from 0.
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);

    // Maps the row's rectangle into the page's viewport and asks that all of it fits, so a row cut
    // off at an edge counts as out of view.
    const auto inView = [&](int row) {
        const QRect rect = list->rowRect(row);
        return scroll->viewport()->rect().contains(
            QRect(list->mapTo(scroll->viewport(), rect.topLeft()), rect.size()));
    };
    list->setFocus();
    list->setCurrentRow(0);
    // Jumps to the last of the forty rows, index 39, which the page must scroll to.
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 39);
    EXPECT_TRUE(inView(39));
    QTest::keyClick(list, Qt::Key_PageUp);
    // From row 39 the page step must be at least 2 rows and at most 18, so the test does not
    // depend on the exact row height.
    EXPECT_LT(list->currentRow(), 38) << "a page is more than a row";
    EXPECT_GT(list->currentRow(), 20) << "and less than the list";
    EXPECT_TRUE(inView(list->currentRow()));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_TRUE(inView(0));
}

// Ctrl+N opens the composer at its name field; Ctrl+F goes to the search,
// where typing narrows the list at once.
TEST_F(HubScreenFixture, CtrlNAndCtrlFReachTheComposerAndTheSearch) {
    stage.library.setLibrary(fiveProjects());
    open({1280, 800}, false);
    QApplication::setActiveWindow(screen.get());
    auto* list = screen->findChild<ProjectListView*>("projectList");
    list->setFocus();
    // Sent while the list has the focus, and Ctrl+F below while a text field has it: the shortcuts
    // must work from either place.
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(screen->state().composerOpen());
    auto* name = screen->findChild<QLineEdit*>("projectNameEditor");
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));

    QTest::keyClick(name, Qt::Key_F, Qt::ControlModifier);
    auto* search = screen->findChild<QLineEdit*>("projectSearchEditor");
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }));
    // The lower-case letter must find the project named C, so the search ignores case.
    QTest::keyClicks(search, "c");
    EXPECT_EQ(test::projectRowNames(list), QStringList{"C"});
    // One match also checks the singular "project"; the two-project library checks the plural
    // elsewhere.
    EXPECT_EQ(screen->findChild<QLabel*>("projectCount")->text(),
              "1 project · Media files stay in their original location");
}

// A click on the chip already selected keeps it selected; every chip shows
// the filter in force.
TEST_F(HubScreenFixture, TheSelectedFilterChipStaysSelected) {
    open({1280, 800});
    // Pairs each chip with the filter it sets; no value means that projects of both workflows are
    // shown.
    const struct {
        const char* chip;
        std::optional<ProjectPipeline> filter;
    } cases[] = {{"allProjectsChip", std::nullopt},
                 {"autoRenderChip", ProjectPipeline::simple},
                 {"customTimelineChip", ProjectPipeline::custom}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        auto* chip = screen->findChild<QPushButton*>(c.chip);
        // The first click selects the chip. The second would switch off an ordinary checkable
        // button, but here both chip and filter must stay.
        for (int click = 0; click < 2; ++click) {
            test::press(chip);
            EXPECT_TRUE(chip->isChecked());
            EXPECT_EQ(screen->state().workflowFilter(), c.filter);
            // Goes through all three chips after each click, so exactly one may be checked.
            // Comparing the pointers is enough, as both come from the same table.
            for (const auto& other : cases) {
                EXPECT_EQ(screen->findChild<QPushButton*>(other.chip)->isChecked(),
                          other.chip == c.chip);
            }
        }
    }
}

// For assistive technology the list is a list of named rows, each with the
// two buttons a row shows; pressing them does what a click does.
TEST_F(HubScreenFixture, AssistiveTechnologySeesEachRowWithItsButtons) {
    open({1280, 800});
    auto* list = screen->findChild<ProjectListView*>("projectList");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::List);
    ASSERT_EQ(table->childCount(), 2);
    // Row 0 is Weekend highlights, the more recently opened project.
    QAccessibleInterface* row = table->child(0);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), "Weekend highlights");
    // Only the beginning is compared, because the rest depends on how long ago the project was
    // opened.
    EXPECT_TRUE(row->text(QAccessible::Description).startsWith("Auto Render · last opened "))
        << row->text(QAccessible::Description).toStdString();
    EXPECT_EQ(table->indexOfChild(row), 0);
    ASSERT_EQ(row->childCount(), 2);
    EXPECT_EQ(row->child(0)->text(QAccessible::Name), "Open Weekend highlights");
    EXPECT_EQ(row->child(0)->role(), QAccessible::Button);
    QAccessibleInterface* remove = row->child(1);
    EXPECT_EQ(remove->text(QAccessible::Name), "Remove Weekend highlights from library");
    // childAt() takes screen coordinates and answers one level down: at the same point the list
    // returns the row, and the row returns its button.
    EXPECT_EQ(table->childAt(remove->rect().center().x(), remove->rect().center().y()), row);
    EXPECT_EQ(row->childAt(remove->rect().center().x(), remove->rect().center().y()), remove);

    QSignalSpy opened(&screen->state(), &ProjectHubState::openProjectRequested);
    // Runs the press action as a screen reader would, without any mouse event.
    row->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened.count(), 1);
    drainEvents();
    // Opening moved nothing here (it was the newest); remove the other one.
    table->child(1)->child(1)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    drainEvents();
    // The list must follow the library: one project is left, and the accessible rows must shrink
    // with it instead of keeping the removed one.
    EXPECT_EQ(stage.library.library().projects.size(), 1u);
    EXPECT_EQ(table->childCount(), 1);
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), "Weekend highlights");
}

TEST_F(HubScreenFixture, LoadingShowsNothingThenTheSkeletonThenRetryAfterAFailure) {
    // Holding and the failure are both set before open(), so the first load stays pending and is
    // already bound to fail.
    stage.library.setHolding(true);
    stage.library.setFailure(test::Operation::load, "denied");
    open({1280, 800});
    auto* body = screen->findChild<QStackedWidget*>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->currentWidget()->objectName(), "");
    // Moves the stage's timers by exactly the delay, so the skeleton must be due at that moment
    // and the test does not wait in real time. Before it, the page shown was a different one, so a
    // quick load causes no flicker.
    stage.timers.advance(ProjectHubState::kSkeletonDelay);
    EXPECT_EQ(body->currentWidget()->objectName(), "librarySkeleton");
    EXPECT_EQ(body->currentWidget()->accessibleName(), "Loading projects");

    // Lets the held load finish, and it ends with the failure set above.
    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(body->currentWidget()->objectName(), "libraryFailed");
    stage.library.setFailure(test::Operation::load, std::nullopt);
    test::press(screen->findChild<QPushButton*>("retryButton"));
    // Holding is still on, so the load started by Retry waits as well and needs its own release.
    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(body->currentWidget()->objectName(), "libraryScroll");
}

}  // namespace
}  // namespace orvella
