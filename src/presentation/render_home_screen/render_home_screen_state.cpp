/*
 * Holds which of the two workflows is in view and joins Auto Render to the guided tour. Four Auto
 * Render signals feed the tour as cues, and the tour's request for the Custom Editor comes back
 * here as a change of mode. A caller opens the state once built, so that the Auto Render workflow
 * opens too.
 */
#include "presentation/render_home_screen/render_home_screen_state.h"

#include <utility>

namespace orvella {

// The later initialisers read request_ because the parameter has been moved from by then, so
// request_ must stay declared before mode_ and tour_.
RenderHomeScreenState::RenderHomeScreenState(ProjectWorkspaceRequest request,
                                             WorkspaceServices services, QObject* parent)
    : QObject(parent),
      request_(std::move(request)),
      mode_(request_.workflow == ProjectPipeline::custom ? WorkspaceMode::manual
                                                         : WorkspaceMode::automatic),
      tour_(request_.guidedTour, request_.tutorialCompleted),
      autoRender_(services) {
    connect(&autoRender_, &AutoRenderWorkflow::sourcesQueued, &tour_,
            &WorkspaceTour::sourcesQueued);
    connect(&autoRender_, &AutoRenderWorkflow::canvasChosen, &tour_, &WorkspaceTour::canvasChosen);
    connect(&autoRender_, &AutoRenderWorkflow::colorStyleChosen, &tour_,
            &WorkspaceTour::colorStyleChosen);
    connect(&autoRender_, &AutoRenderWorkflow::renderStarted, &tour_,
            &WorkspaceTour::renderStarted);
    connect(&tour_, &WorkspaceTour::customEditorRequested, this,
            [this] { setWorkspaceMode(WorkspaceMode::manual); });
}

void RenderHomeScreenState::open() {
    autoRender_.open();
}

QString RenderHomeScreenState::description(WorkspaceMode mode) {
    return mode == WorkspaceMode::automatic
               ? QStringLiteral("Format a source clip for a polished social export.")
               : QStringLiteral("Build a composed edit with a multi-track timeline.");
}

void RenderHomeScreenState::setWorkspaceMode(WorkspaceMode mode) {
    if (mode == mode_) {
        return;
    }
    mode_ = mode;
    // The tour gets its cue before changed() goes out, so a listener that redraws on changed()
    // already finds the tour at its new step.
    if (mode == WorkspaceMode::manual) {
        tour_.customEditorShown();
    }
    emit changed();
}

void RenderHomeScreenState::close() {
    emit closeRequested();
}

}  // namespace orvella
