/*
 * Builds the studio's screens and connects their signals to the navigator, so that each user
 * request becomes a push, replace or pop. Control runs from the entry gate through login and hub
 * to the workspace, where the editor is also tied to the workspace's tour and mode. The accounts
 * and publish callbacks are read while a screen is being built, so they must be set before the
 * screens that need them.
 */
#include "app/studio_routes.h"

#include "app/app_entry_gate.h"
#include "app/entry_gate_state.h"
#include "app/navigator.h"
#include "presentation/manual_editor_screen/manual_editor_screen.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"

namespace orvella {

StudioRoutes::StudioRoutes(Navigator& navigator, ScreenServices services,
                           WorkspaceServices workspace, ManualEditorServices editor,
                           PreviewServices preview, QObject* parent)
    : QObject(parent),
      navigator_(navigator),
      services_(std::move(services)),
      workspace_(workspace),
      editor_(editor),
      preview_(preview) {}

void StudioRoutes::start() {
    navigator_.push(makeEntryGate());
}

AppEntryGate* StudioRoutes::makeEntryGate() {
    // The gate gets a factory instead of a login screen, so the login is made only when the gate
    // calls it, with the tour flag and callback supplied then.
    return new AppEntryGate(new EntryGateState(services_.library),
                            [this](bool showTour, TutorialCompleted tutorialCompleted) {
                                return makeLogin(showTour, std::move(tutorialCompleted));
                            });
}

LoginScreen* StudioRoutes::makeLogin(bool showTour, TutorialCompleted tutorialCompleted) {
    auto* state = new LoginState(services_, showTour, std::move(tutorialCompleted));
    auto* screen = new LoginScreen(state);
    // The flag and callback are read back from the state when the signal fires; the
    // `tutorialCompleted` parameter has been moved from and is gone by then.
    connect(state, &LoginState::entered, this, [this, state](const UserProfile& profile) {
        navigator_.replace(makeHub(profile, state->showTour(), state->tutorialCompleted()));
    });
    return screen;
}

ProjectHubScreen* StudioRoutes::makeHub(const UserProfile& profile, bool showTour,
                                        TutorialCompleted tutorialCompleted) {
    auto* state = new ProjectHubState(services_, profile, showTour, std::move(tutorialCompleted));
    auto* screen = new ProjectHubScreen(state);
    // A handler set on the routes later does not reach a hub that already exists.
    screen->setAccountsHandler(openAccounts_);
    connect(state, &ProjectHubState::signOutRequested, this,
            [this] { navigator_.replace(makeLogin(false, {})); });
    connect(state, &ProjectHubState::openProjectRequested, this,
            [this](const ProjectWorkspaceRequest& request) {
                navigator_.push(makeWorkspace(request));
            });
    return screen;
}

RenderHomeScreen* StudioRoutes::makeWorkspace(const ProjectWorkspaceRequest& request) {
    auto* state = new RenderHomeScreenState(request, workspace_);
    // The editor comes first because the workspace screen takes it in its constructor.
    ManualEditorScreen* editor = makeEditor(request);
    auto* screen = new RenderHomeScreen(state, editor, preview_);
    screen->setAccountsHandler(openAccounts_);
    if (makePublishPanel_) {
        screen->setPublishPanelFactory(makePublishPanel_);
    }
    connect(state, &RenderHomeScreenState::closeRequested, this, [this] { navigator_.pop(); });
    wireEditor(*screen, *editor);
    return screen;
}

ManualEditorScreen* StudioRoutes::makeEditor(const ProjectWorkspaceRequest& request) {
    // A request without a project file gives the editor a null path.
    auto* editor = new ManualEditorScreen(editor_, request.projectFilePath.value_or(QString()),
                                          request.onProjectFileSaved);
    if (makePublishPanel_) {
        editor->setPublishPanelMaker(makePublishPanel_);
    }
    return editor;
}

// Links an editor to its workspace in one direction for tour cues and anchors, and in the other
// for visibility. Both objects must already exist.
void StudioRoutes::wireEditor(RenderHomeScreen& screen, ManualEditorScreen& editor) {
    RenderHomeScreenState* state = &screen.state();
    WorkspaceTour* tour = &state->tour();
    editor.setToastHost(screen.toasts());
    ManualEditorScreenState* editorState = &editor.state();
    connect(editorState, &ManualEditorScreenState::videoClipAdded, tour,
            &WorkspaceTour::editorVideoAdded);
    connect(editorState, &ManualEditorScreenState::textClipAdded, tour,
            &WorkspaceTour::editorTextAdded);
    connect(editorState, &ManualEditorScreenState::textContentEdited, tour,
            &WorkspaceTour::editorTextContentChanged);
    connect(editorState, &ManualEditorScreenState::exportStarted, tour,
            &WorkspaceTour::editorExportStarted);
    // The anchors live in panels that are built anew with each workspace.
    auto anchors = [&screen, &editor] {
        screen.setEditorTourAnchors(editor.addVideoAnchor(), editor.addTextAnchor(),
                                    editor.textContentAnchor(), editor.exportAnchor());
    };
    // The signal only reports later rebuilds, so the panels that exist now are registered by this
    // direct call.
    anchors();
    connect(&editor, &ManualEditorScreen::workspaceRebuilt, &screen, anchors);
    // `state` is captured by value because it is a local pointer that ends with this function,
    // while `editor` refers to the caller's object.
    auto active = [state, &editor] {
        editor.setActive(state->workspaceMode() == WorkspaceMode::manual);
    };
    // Sets the starting value; afterwards each `changed` signal recomputes it, giving true in
    // manual mode and false in any other.
    active();
    connect(state, &RenderHomeScreenState::changed, &editor, active);
}

}  // namespace orvella
