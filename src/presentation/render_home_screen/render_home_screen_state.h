#pragma once

// The project workspace's state without its widgets: the project it shows,
// which workflow is in view, and the two parts it owns, each with its own
// contract in its header:
//   autoRender()  the Auto Render workflow (AutoRenderWorkflow): its fields,
//                 edit presets and batch render;
//   tour()        the workspace's steps of the guided tour (WorkspaceTour).
// The Custom Editor keeps its own state (ManualEditorScreenState); it reaches
// this one only through the tour's editor cues.
//
// Entry points and what they guarantee:
//   open               opens the Auto Render workflow (loads the presets).
//   setWorkspaceMode   shows a workflow; showing the Custom Editor is the
//                      tour's cue. The tour's customEditorRequested shows it.
//   close              "Back to studio": asks to close (closeRequested).
// Both workflows stay alive whichever is in view. changed() follows a change
// of the workflow in view; the parts emit their own changed().

#include <QObject>
#include <QString>

#include "presentation/render_home_screen/auto_render_workflow.h"
#include "presentation/render_home_screen/project_workspace_request.h"
#include "presentation/render_home_screen/workspace_services.h"
#include "presentation/render_home_screen/workspace_tour.h"

namespace orvella {

enum class WorkspaceMode { automatic, manual };

class RenderHomeScreenState : public QObject {
    Q_OBJECT

public:
    // Opens on the project's workflow, with the tour when the request says so.
    RenderHomeScreenState(ProjectWorkspaceRequest request, WorkspaceServices services,
                          QObject* parent = nullptr);

    void open();

    const ProjectWorkspaceRequest& request() const { return request_; }
    const QString& projectName() const { return request_.projectName; }
    WorkspaceMode workspaceMode() const { return mode_; }
    // The line beside the switcher for the workflow in view.
    static QString description(WorkspaceMode mode);
    void setWorkspaceMode(WorkspaceMode mode);
    void close();

    AutoRenderWorkflow& autoRender() { return autoRender_; }
    const AutoRenderWorkflow& autoRender() const { return autoRender_; }
    WorkspaceTour& tour() { return tour_; }
    const WorkspaceTour& tour() const { return tour_; }

signals:
    void changed();
    void closeRequested();

private:
    ProjectWorkspaceRequest request_;
    WorkspaceMode mode_;
    WorkspaceTour tour_;
    AutoRenderWorkflow autoRender_;
};

}  // namespace orvella
