#include "app/studio_routes.h"

#include "app/app_entry_gate.h"
#include "app/entry_gate_state.h"
#include "app/navigator.h"
#include "app/studio_editor_services.h"
#include "presentation/manual_editor_screen/manual_editor_screen.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/render_home_screen/render_home_screen.h"

namespace orvella {

StudioRoutes::StudioRoutes(Navigator& navigator, ScreenServices services,
                           WorkspaceServices workspace, PreviewServices preview, QObject* parent)
    : QObject(parent),
      navigator_(navigator),
      services_(std::move(services)),
      workspace_(workspace),
      preview_(preview) {}

void StudioRoutes::start() {
    navigator_.push(makeEntryGate());
}

AppEntryGate* StudioRoutes::makeEntryGate() {
    return new AppEntryGate(new EntryGateState(services_.library),
                            [this](bool showTour, TutorialCompleted tutorialCompleted) {
                                return makeLogin(showTour, std::move(tutorialCompleted));
                            });
}

LoginScreen* StudioRoutes::makeLogin(bool showTour, TutorialCompleted tutorialCompleted) {
    auto* state = new LoginState(services_, showTour, std::move(tutorialCompleted));
    auto* screen = new LoginScreen(state);
    connect(state, &LoginState::entered, this, [this, state](const UserProfile& profile) {
        navigator_.replace(makeHub(profile, state->showTour(), state->tutorialCompleted()));
    });
    return screen;
}

ProjectHubScreen* StudioRoutes::makeHub(const UserProfile& profile, bool showTour,
                                        TutorialCompleted tutorialCompleted) {
    auto* state = new ProjectHubState(services_, profile, showTour, std::move(tutorialCompleted));
    auto* screen = new ProjectHubScreen(state);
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
    auto* screen = new RenderHomeScreen(state, preview_);
    screen->setAccountsHandler(openAccounts_);
    if (makePublishPanel_) {
        screen->setPublishPanelFactory(makePublishPanel_);
    }
    connect(state, &RenderHomeScreenState::closeRequested, this, [this] { navigator_.pop(); });
    if (editorServices_ != nullptr) {
        attachEditor(*screen, request);
    }
    return screen;
}

void StudioRoutes::attachEditor(RenderHomeScreen& screen, const ProjectWorkspaceRequest& request) {
    RenderHomeScreenState* state = &screen.state();
    auto* editor = new ManualEditorScreen(editorServices_->services(),
                                          request.projectFilePath.value_or(QString()),
                                          request.onProjectFileSaved);
    editor->setToastHost(screen.toasts());
    if (makePublishPanel_) {
        editor->setPublishPanelMaker(makePublishPanel_);
    }
    screen.setCustomEditor(editor);
    ManualEditorScreenState* editorState = &editor->state();
    connect(editorState, &ManualEditorScreenState::videoClipAdded, state,
            &RenderHomeScreenState::editorVideoAdded);
    connect(editorState, &ManualEditorScreenState::textClipAdded, state,
            &RenderHomeScreenState::editorTextAdded);
    connect(editorState, &ManualEditorScreenState::textContentEdited, state,
            &RenderHomeScreenState::editorTextContentChanged);
    connect(editorState, &ManualEditorScreenState::exportStarted, state,
            &RenderHomeScreenState::editorExportStarted);
    // The anchors live in panels that are built anew with each workspace.
    auto anchors = [&screen, editor] {
        screen.setEditorTourAnchors(editor->addVideoAnchor(), editor->addTextAnchor(),
                                    editor->textContentAnchor(), editor->exportAnchor());
    };
    anchors();
    connect(editor, &ManualEditorScreen::workspaceRebuilt, &screen, anchors);
    auto active = [state, editor] {
        editor->setActive(state->workspaceMode() == WorkspaceMode::manual);
    };
    active();
    connect(state, &RenderHomeScreenState::changed, editor, active);
}

}  // namespace orvella
