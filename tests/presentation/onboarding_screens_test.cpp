// The wiring of the login and hub widgets to their states, driven through the
// real widgets by object name.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "presentation/onboarding/access_panel.h"
#include "presentation/onboarding/hub_side_rail.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/profile_tile.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_row.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::stageProject;

const UserProfile kMaya{.id = "1", .name = "Maya"};

SessionLibrary::Library mayasLibrary() {
    return {
        .profiles = {kMaya},
        .projects = {stageProject("10", "Travel vlog", ProjectPipeline::simple, "1", 30),
                     stageProject("11", "Weekend highlights", ProjectPipeline::simple, "1", 5)}};
}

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
    QApplication::setActiveWindow(&screen);
    QSignalSpy entered(&screen.state(), &LoginState::entered);
    drainEvents();

    auto* editor = screen.findChild<QLineEdit*>("creatorNameEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }))
        << "with no profiles the name field takes the focus";
    EXPECT_EQ(visibleChild(&screen, "profileTile"), nullptr) << "no WELCOME BACK section";

    QTest::keyClicks(editor, "Maya");
    QTest::keyClick(editor, Qt::Key_Return);
    drainEvents();
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered[0][0].value<UserProfile>().name, "Maya");
    EXPECT_TRUE(editor->text().isEmpty());
}

TEST(LoginScreenTest, TilesEnterOrRemoveAtOnceAndBlankNamesAreRefused) {
    test::ScreenStage stage;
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

    test::press(tiles[1]->removeButton());
    drainEvents();
    EXPECT_EQ(stage.library.library().profiles.size(), 1u) << "removed without a question";

    auto* enter = screen.findChild<QPushButton*>("enterButton");
    test::press(enter);
    drainEvents();
    auto* error = screen.findChild<QLabel*>("loginError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Enter a name to create a profile.");

    QSignalSpy entered(&screen.state(), &LoginState::entered);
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
    screen.resize(980, 800);
    screen.show();
    drainEvents();
    EXPECT_TRUE(screen.isWide());
    auto* story = screen.findChild<QWidget*>("loginStory");
    auto* panel = screen.accessPanel();
    EXPECT_LT(story->mapTo(&screen, QPoint()).x(), panel->mapTo(&screen, QPoint()).x())
        << "side by side";
    screen.resize(979, 800);
    drainEvents();
    EXPECT_FALSE(screen.isWide());
    EXPECT_LT(story->mapTo(&screen, QPoint()).y(), panel->mapTo(&screen, QPoint()).y())
        << "the story above the panel";
    EXPECT_LE(panel->width(), 520);
}

struct HubScreenFixture : ::testing::Test {
    test::ScreenStage stage;
    std::unique_ptr<ProjectHubScreen> screen;

    void open(QSize size) {
        stage.library.setLibrary(mayasLibrary());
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
    const struct {
        int width;
        bool rail;
    } cases[] = {{1280, true}, {1060, true}, {1059, false}, {700, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        open({c.width, 800});
        EXPECT_EQ(screen->hasRail(), c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("hubSideRail")->isVisible(), c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("headerLogo")->isVisible(), !c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("headerAccountsButton")->isVisible(), !c.rail);
        EXPECT_EQ(screen->findChild<QWidget*>("pageSwitchProfileButton")->isVisible(), !c.rail);
    }
}

TEST_F(HubScreenFixture, AccountsControlsWaitForAHandler) {
    open({1280, 800});
    auto* rail = screen->findChild<QPushButton*>("railAccountsButton");
    auto* header = screen->findChild<QToolButton*>("headerAccountsButton");
    EXPECT_FALSE(rail->isEnabled());
    EXPECT_FALSE(header->isEnabled());
    int opened = 0;
    screen->setAccountsHandler([&](QWidget* parent) {
        EXPECT_EQ(parent, screen.get());
        ++opened;
    });
    EXPECT_TRUE(rail->isEnabled());
    EXPECT_TRUE(header->isEnabled());
    test::press(rail);
    header->click();
    EXPECT_EQ(opened, 2);
}

TEST_F(HubScreenFixture, SwitchProfileFromTheRailAndFromThePage) {
    open({1280, 800});
    QSignalSpy signOut(&screen->state(), &ProjectHubState::signOutRequested);
    test::press(screen->findChild<QToolButton*>("railSwitchProfileButton"));
    screen->resize(900, 800);
    drainEvents();
    test::press(screen->findChild<QPushButton*>("pageSwitchProfileButton"));
    EXPECT_EQ(signOut.count(), 2);
}

TEST_F(HubScreenFixture, RemovingARowOffersUndoThatBringsItBack) {
    open({1280, 800});
    auto rows = screen->findChildren<ProjectRow*>("projectRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->summary().id, "11") << "newest first";
    EXPECT_EQ(rows[0]->removeButton()->toolTip(), "Remove Weekend highlights from library");
    EXPECT_EQ(rows[0]->openButton()->toolTip(), "Open Weekend highlights");
    test::press(rows[0]->removeButton());
    drainEvents();

    ASSERT_TRUE(screen->toasts()->isShowing());
    auto* undo = screen->toasts()->current()->findChild<QPushButton*>("toastAction");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "Undo");
    EXPECT_EQ(stage.library.library().projects.size(), 1u);
    test::press(undo);
    drainEvents();
    EXPECT_EQ(stage.library.library().projects.size(), 2u);
    EXPECT_EQ(screen->findChild<QLabel*>("projectCount")->text(),
              "2 projects · Media files stay in their original location");
}

TEST_F(HubScreenFixture, TheComposerSaysItIsSavingAndRowsWaitMeanwhile) {
    open({1280, 900});
    test::press(screen->findChild<QPushButton*>("composerToggle"));
    auto* create = screen->findChild<QPushButton*>("createProjectButton");
    ASSERT_TRUE(create->isVisible());
    stage.library.setHolding(true);
    QTest::keyClicks(screen->findChild<QLineEdit*>("projectNameEditor"), "Spring lookbook");
    test::press(screen->findChild<QWidget*>("customTimelineCard"));
    test::press(create);
    EXPECT_EQ(create->text(), "Saving project…");
    EXPECT_FALSE(create->isEnabled());
    for (ProjectRow* row : screen->findChildren<ProjectRow*>("projectRow")) {
        if (row->isVisible()) {
            EXPECT_FALSE(row->isEnabled());
        }
    }
    QSignalSpy opened(&screen->state(), &ProjectHubState::openProjectRequested);
    stage.library.releaseNext();
    drainEvents();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].value<ProjectWorkspaceRequest>().projectName, "Spring lookbook");
    EXPECT_EQ(opened[0][0].value<ProjectWorkspaceRequest>().workflow, ProjectPipeline::custom);
    EXPECT_FALSE(create->isVisibleTo(screen.get())) << "the composer closed";
}

TEST_F(HubScreenFixture, LoadingShowsNothingThenTheSkeletonThenRetryAfterAFailure) {
    stage.library.setHolding(true);
    stage.library.setFailure(test::Operation::load, "denied");
    open({1280, 800});
    auto* body = screen->findChild<QStackedWidget*>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->currentWidget()->objectName(), "");
    stage.timers.advance(ProjectHubState::kSkeletonDelay);
    EXPECT_EQ(body->currentWidget()->objectName(), "librarySkeleton");
    EXPECT_EQ(body->currentWidget()->accessibleName(), "Loading projects");

    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(body->currentWidget()->objectName(), "libraryFailed");
    stage.library.setFailure(test::Operation::load, std::nullopt);
    test::press(screen->findChild<QPushButton*>("retryButton"));
    stage.library.releaseAll();
    drainEvents();
    EXPECT_EQ(body->currentWidget()->objectName(), "libraryScroll");
}

}  // namespace
}  // namespace orvella
