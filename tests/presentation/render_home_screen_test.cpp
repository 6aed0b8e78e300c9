#include "presentation/render_home_screen/render_home_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "presentation/render_home_screen/render_home_state.h"
#include "presentation/shared/segmented_button.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"

namespace orvella {
namespace {

using test::drainEvents;

std::unique_ptr<RenderHomeScreen> openWorkspace(ProjectPipeline workflow, QSize size) {
    auto screen =
        std::make_unique<RenderHomeScreen>(new RenderHomeState({.projectName = "Weekend highlights",
                                                                .projectFilePath = std::nullopt,
                                                                .workflow = workflow}));
    screen->resize(size);
    screen->show();
    drainEvents();
    return screen;
}

TEST(RenderHomeScreenTest, TheWorkflowFollowsTheProjectAndTheSwitcher) {
    auto screen = openWorkspace(ProjectPipeline::custom, {1280, 720});
    RenderHomeState& state = screen->state();
    EXPECT_EQ(state.workspaceMode(), WorkspaceMode::manual);
    auto* description = screen->findChild<QLabel*>("workflowDescription");
    EXPECT_EQ(description->text(), "Build a composed edit with a multi-track timeline.");
    EXPECT_TRUE(screen->findChild<QWidget*>("customEditorBody")->isVisible());

    test::press(screen->switcher()->segmentButton(0));
    EXPECT_EQ(state.workspaceMode(), WorkspaceMode::automatic);
    EXPECT_EQ(description->text(), "Format a source clip for a polished social export.");
    EXPECT_TRUE(screen->findChild<QWidget*>("autoRenderBody")->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>("customEditorBody")->isVisible());

    EXPECT_EQ(openWorkspace(ProjectPipeline::simple, {1280, 720})->state().workspaceMode(),
              WorkspaceMode::automatic);
}

TEST(RenderHomeScreenTest, BackToStudioAsksToClose) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 720});
    QSignalSpy close(&screen->state(), &RenderHomeState::closeRequested);
    auto* back = screen->findChild<QToolButton*>("backToStudioButton");
    EXPECT_EQ(back->toolTip(), "Back to studio");
    test::press(back);
    EXPECT_EQ(close.count(), 1);
}

// The bar turns compact below 980; below 900 less than 860 is left beside the
// switcher (20 either side), so its description moves under it and the
// switcher area grows to hold both.
TEST(RenderHomeScreenTest, TheBarAndSwitcherFollowTheWidth) {
    const struct {
        int width;
        bool wideBar;
        int switcherHeight;
        bool descriptionBeside;
    } cases[] = {
        {1280, true, 64, true}, {980, true, 64, true},    {950, false, 64, true},
        {900, false, 64, true}, {899, false, 106, false}, {880, false, 106, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto screen = openWorkspace(ProjectPipeline::simple, {c.width, 700});
        EXPECT_EQ(screen->findChild<QWidget*>("localProjectPill")->isVisible(), c.wideBar);
        EXPECT_EQ(screen->findChild<QPushButton*>("workspaceAccountsButton")->isVisible(),
                  c.wideBar);
        auto* icon = screen->findChild<QToolButton*>("workspaceAccountsIconButton");
        EXPECT_EQ(icon->isVisible(), !c.wideBar);
        EXPECT_EQ(icon->toolTip(), "Connected accounts");
        EXPECT_EQ(screen->findChild<QWidget*>("workflowSwitcherArea")->height(), c.switcherHeight);
        auto* description = screen->findChild<QWidget*>("workflowDescription");
        const QPoint at = description->mapTo(screen.get(), QPoint());
        const QPoint switcher = screen->switcher()->mapTo(screen.get(), QPoint());
        EXPECT_EQ(at.x() > switcher.x(), c.descriptionBeside);
    }
}

TEST(RenderHomeScreenTest, TheAccountsControlWaitsForAHandler) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 720});
    auto* accounts = screen->findChild<QPushButton*>("workspaceAccountsButton");
    EXPECT_FALSE(accounts->isEnabled());
    int opened = 0;
    screen->setAccountsHandler([&](QWidget*) { ++opened; });
    test::press(accounts);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace orvella
