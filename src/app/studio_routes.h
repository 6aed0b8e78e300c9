#pragma once

// How the studio's screens lead to each other. It builds each screen with
// the services it needs and wires what the screen asks for to the navigator:
//
//   start                 the entry gate (splash, then login) as the only screen
//   login: a profile      the hub for it replaces everything; the show-tour
//                         flag and the tutorial callback travel with it
//   hub: Switch profile   a login screen replaces the hub, without the tour
//                         and without a tutorial callback
//   hub: open a project   the project workspace is pushed over the hub
//   workspace: back       the workspace is popped
//   workspace: editor     once editor services are set, the Custom Editor
//                         replaces its placeholder, told when it is the
//                         visible workflow, its tour cues and anchors wired
//
// Screens never reach the navigator themselves; only this class does.

#include <QObject>

#include "presentation/publishing/publish_panel.h"
#include "presentation/render_home_screen/project_workspace_request.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/preview_services.h"
#include "presentation/shared/screen_callbacks.h"
#include "presentation/shared/screen_services.h"

namespace orvella {

class AppEntryGate;
class LoginScreen;
class Navigator;
class ProjectHubScreen;
class RenderHomeScreen;
class StudioEditorServices;
struct UserProfile;

class StudioRoutes : public QObject {
    Q_OBJECT

public:
    // The navigator and the services must outlive the routes.
    StudioRoutes(Navigator& navigator, ScreenServices services, WorkspaceServices workspace,
                 PreviewServices preview, QObject* parent = nullptr);

    void start();

    // Opens the connected-accounts dialog from the hub and the workspace;
    // until one is set their accounts controls stay disabled.
    void setAccountsHandler(OpenAccounts handler) { openAccounts_ = std::move(handler); }
    // Makes the publish panel under each rendered Auto Render result; until
    // one is set the workspace shows no panel there.
    void setPublishPanelMaker(MakePublishPanel maker) { makePublishPanel_ = std::move(maker); }
    // What every Custom Timeline editor is built with (outlives the routes);
    // until set the workspace keeps the editor's placeholder.
    void setEditorServices(StudioEditorServices& services) { editorServices_ = &services; }

    AppEntryGate* makeEntryGate();
    LoginScreen* makeLogin(bool showTour, TutorialCompleted tutorialCompleted);
    ProjectHubScreen* makeHub(const UserProfile& profile, bool showTour,
                              TutorialCompleted tutorialCompleted);
    RenderHomeScreen* makeWorkspace(const ProjectWorkspaceRequest& request);

private:
    void attachEditor(RenderHomeScreen& screen, const ProjectWorkspaceRequest& request);

    Navigator& navigator_;
    ScreenServices services_;
    WorkspaceServices workspace_;
    PreviewServices preview_;
    OpenAccounts openAccounts_;
    MakePublishPanel makePublishPanel_;
    StudioEditorServices* editorServices_ = nullptr;
};

}  // namespace orvella
