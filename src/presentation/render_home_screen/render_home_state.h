#pragma once

// The project workspace's state as far as its frame goes: the project it
// shows, the workflow in view (Auto Render or the Custom Editor), and what
// the hub handed over for the workflows and the tour. The two workflows keep
// their own state; they join this screen with their own screens.

#include <QObject>
#include <QString>

#include "presentation/render_home_screen/project_workspace_request.h"

namespace orvella {

enum class WorkspaceMode { automatic, manual };

class RenderHomeState : public QObject {
    Q_OBJECT

public:
    explicit RenderHomeState(ProjectWorkspaceRequest request, QObject* parent = nullptr);

    const ProjectWorkspaceRequest& request() const { return request_; }
    const QString& projectName() const { return request_.projectName; }
    WorkspaceMode workspaceMode() const { return mode_; }
    bool guidedTourActive() const { return guidedTourActive_; }

    // The line beside the switcher for the workflow in view.
    static QString description(WorkspaceMode mode);

    void setWorkspaceMode(WorkspaceMode mode);
    // "Back to studio".
    void close();

signals:
    void changed();
    void closeRequested();

private:
    ProjectWorkspaceRequest request_;
    WorkspaceMode mode_;
    bool guidedTourActive_;
};

}  // namespace orvella
