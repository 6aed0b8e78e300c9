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
//   workspace: editor     every workspace is built with its Custom Editor,
//                         told when it is the visible workflow, its tour
//                         cues and anchors wired
//
// Screens never reach the navigator themselves; only this class does.

#include <QObject>

#include "presentation/manual_editor_screen/manual_editor_services.h"
#include "presentation/publishing/publish_panel.h"
#include "presentation/render_home_screen/project_workspace_request.h"
#include "presentation/render_home_screen/workspace_services.h"
#include "presentation/shared/preview_services.h"
#include "presentation/shared/screen_callbacks.h"
#include "presentation/shared/screen_services.h"

namespace orvella {

class AppEntryGate;
class LoginScreen;
class ManualEditorScreen;
class Navigator;
class ProjectHubScreen;
class RenderHomeScreen;
struct UserProfile;

class StudioRoutes : public QObject {
    Q_OBJECT

public:
    // The navigator and the services must outlive the routes; `editor` is
    // what every Custom Timeline editor is built with.
    StudioRoutes(Navigator& navigator, ScreenServices services, WorkspaceServices workspace,
                 ManualEditorServices editor, PreviewServices preview, QObject* parent = nullptr);

    void start();

    // Opens the connected-accounts dialog from the hub and the workspace;
    // until one is set their accounts controls stay disabled.
    void setAccountsHandler(OpenAccounts handler) { openAccounts_ = std::move(handler); }
    // Makes the publish panel under each rendered Auto Render result; until
    // one is set the workspace shows no panel there.
    void setPublishPanelMaker(MakePublishPanel maker) { makePublishPanel_ = std::move(maker); }

    AppEntryGate* makeEntryGate();
    LoginScreen* makeLogin(bool showTour, TutorialCompleted tutorialCompleted);
    ProjectHubScreen* makeHub(const UserProfile& profile, bool showTour,
                              TutorialCompleted tutorialCompleted);
    RenderHomeScreen* makeWorkspace(const ProjectWorkspaceRequest& request);

private:
    ManualEditorScreen* makeEditor(const ProjectWorkspaceRequest& request);
    void wireEditor(RenderHomeScreen& screen, ManualEditorScreen& editor);

    Navigator& navigator_;
    ScreenServices services_;
    WorkspaceServices workspace_;
    ManualEditorServices editor_;
    PreviewServices preview_;
    OpenAccounts openAccounts_;
    MakePublishPanel makePublishPanel_;
};

}  // namespace orvella
