/*
 * Keeps the workflow in view for the workspace's frame, starting in manual mode for a custom
 * project and in automatic mode otherwise, and reports changes through signals.
 */
#include "presentation/render_home_screen/render_home_state.h"

namespace orvella {

RenderHomeState::RenderHomeState(ProjectWorkspaceRequest request, QObject* parent)
    : QObject(parent),
      request_(std::move(request)),
      mode_(request_.workflow == ProjectPipeline::custom ? WorkspaceMode::manual
                                                         : WorkspaceMode::automatic),
      guidedTourActive_(request_.guidedTour) {}

QString RenderHomeState::description(WorkspaceMode mode) {
    return mode == WorkspaceMode::automatic
               ? QStringLiteral("Format a source clip for a polished social export.")
               : QStringLiteral("Build a composed edit with a multi-track timeline.");
}

// Setting the mode already in view emits nothing, so a control that writes the mode back while
// handling changed() can't start a loop.
void RenderHomeState::setWorkspaceMode(WorkspaceMode mode) {
    if (mode != mode_) {
        mode_ = mode;
        emit changed();
    }
}

void RenderHomeState::close() {
    emit closeRequested();
}

}  // namespace orvella
