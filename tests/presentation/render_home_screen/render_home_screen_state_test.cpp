// The project workspace's state without widgets: the workflow it opens on and
// the workspace's tour steps, moved on by the Auto Render workflow's actions,
// the switch to the Custom Editor, the editor's cues and the card's buttons.

#include "presentation/render_home_screen/render_home_screen_state.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "presentation/workspace_stage.h"

namespace orvella {
namespace {

using test::drainEvents;
using Step = WorkspaceTour::Step;

class RenderHomeScreenStateTest : public ::testing::Test {
protected:
    std::unique_ptr<RenderHomeScreenState> openState(ProjectWorkspaceRequest request = {
                                                         .projectName = "Launch"}) {
        auto state = std::make_unique<RenderHomeScreenState>(std::move(request), stage.services());
        state->open();
        drainEvents();
        return state;
    }

    // A state on the tour whose end counts into `completed`.
    std::unique_ptr<RenderHomeScreenState> openTour() {
        return openState({.projectName = "Tour", .guidedTour = true, .tutorialCompleted = [this] {
                              ++completed;
                              return readyFuture();
                          }});
    }

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    void pick(RenderHomeScreenState& state, QStringList paths) {
        stage.picker.videos.push_back({.paths = std::move(paths)});
        state.autoRender().chooseSourceVideo();
        drainEvents();
    }

    test::WorkspaceStage stage;
    QTemporaryDir dir;
    int completed = 0;
};

TEST_F(RenderHomeScreenStateTest, OpensOnTheProjectsWorkflow) {
    const struct {
        ProjectPipeline workflow;
        WorkspaceMode mode;
        const char* description;
    } cases[] = {
        {ProjectPipeline::simple, WorkspaceMode::automatic,
         "Format a source clip for a polished social export."},
        {ProjectPipeline::custom, WorkspaceMode::manual,
         "Build a composed edit with a multi-track timeline."},
    };
    for (const auto& c : cases) {
        auto state = openState({.projectName = "A", .workflow = c.workflow});
        EXPECT_EQ(state->projectName(), "A");
        EXPECT_EQ(state->workspaceMode(), c.mode);
        EXPECT_EQ(RenderHomeScreenState::description(c.mode), c.description);
        EXPECT_FALSE(state->tour().isActive());
    }
    // Opening opens the Auto Render workflow: its presets are read.
    stage.presets.setLoadFailure("Preset store must contain a JSON object.");
    EXPECT_EQ(openState()->autoRender().statusMessage(),
              "Could not load edit presets: Preset store must contain a JSON object.");
}

TEST_F(RenderHomeScreenStateTest, TheTourAdvancesOnTheHighlightedActions) {
    auto state = openTour();
    AutoRenderWorkflow& workflow = state->autoRender();
    WorkspaceTour& tour = state->tour();
    QSignalSpy steps(&tour, &WorkspaceTour::stepChanged);
    ASSERT_TRUE(tour.isActive());

    // An action that belongs to a later step does not skip ahead.
    workflow.setColorStyle(ColorStyle::dark);
    EXPECT_EQ(tour.step(), Step::addVideos);
    pick(*state, {path("tour.mp4")});
    EXPECT_EQ(tour.step(), Step::canvas);
    workflow.setResolution(OutputResolution::square);
    EXPECT_EQ(tour.step(), Step::editActions);
    tour.advance();  // the Copy/Paste/Save step has only its button
    EXPECT_EQ(tour.step(), Step::colorStyle);
    workflow.setColorStyle(ColorStyle::cinematic);
    EXPECT_EQ(tour.step(), Step::render);
    workflow.render();
    EXPECT_EQ(tour.step(), Step::customEditor);
    tour.advance();  // shows the Custom Editor
    EXPECT_EQ(state->workspaceMode(), WorkspaceMode::manual);
    EXPECT_EQ(tour.step(), Step::editorVideo);
    tour.editorVideoAdded();
    EXPECT_EQ(tour.step(), Step::editorText);
    tour.editorTextAdded();
    EXPECT_TRUE(tour.textAdded());
    EXPECT_EQ(tour.step(), Step::editorTextContent);
    tour.editorTextContentChanged();
    EXPECT_EQ(tour.step(), Step::editorExport);
    EXPECT_EQ(WorkspaceTour::shownNumber(tour.step()), 13);
    EXPECT_EQ(steps.count(), 9);
    tour.editorExportStarted();
    EXPECT_FALSE(tour.isActive());
    EXPECT_EQ(completed, 1);
    tour.finish();
    EXPECT_EQ(completed, 1);  // once
}

TEST_F(RenderHomeScreenStateTest, ChoosingTheCustomEditorIsItsStepsCue) {
    auto state = openTour();
    WorkspaceTour& tour = state->tour();
    for (int i = 0; i < 5; ++i) {
        tour.advance();
    }
    ASSERT_EQ(tour.step(), Step::customEditor);
    state->setWorkspaceMode(WorkspaceMode::manual);  // the switcher, not the card
    EXPECT_EQ(tour.step(), Step::editorVideo);

    // Already in view: the card's button still moves on.
    auto shown =
        openState({.projectName = "Tour", .workflow = ProjectPipeline::custom, .guidedTour = true});
    for (int i = 0; i < 6; ++i) {
        shown->tour().advance();
    }
    EXPECT_EQ(shown->tour().step(), Step::editorVideo);
    EXPECT_EQ(shown->workspaceMode(), WorkspaceMode::manual);
}

TEST_F(RenderHomeScreenStateTest, TheTourCardButtonsAndTheTextStep) {
    auto state = openTour();
    WorkspaceTour& tour = state->tour();
    for (int i = 0; i < 7; ++i) {
        tour.advance();
    }
    EXPECT_EQ(tour.step(), Step::editorText);
    tour.advance();  // no text layer was added: straight to the export step
    EXPECT_EQ(tour.step(), Step::editorExport);
    tour.editorTextAdded();  // not at its step: nothing
    EXPECT_FALSE(tour.textAdded());
    tour.advance();
    EXPECT_FALSE(tour.isActive());
    EXPECT_EQ(completed, 1);

    // Without the tour the workspace never moves a step.
    auto plain = openState();
    plain->tour().advance();
    pick(*plain, {path("x.mp4")});
    EXPECT_EQ(plain->tour().step(), Step::addVideos);
}

}  // namespace
}  // namespace orvella
