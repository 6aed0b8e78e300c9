#pragma once

#include <QPointer>
#include <QWidget>

#include "presentation/render_home_screen/render_result_section.h"
#include "presentation/render_home_screen/workspace_tour.h"
#include "presentation/shared/preview_services.h"
#include "presentation/shared/screen_callbacks.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvella {

class AutoRenderWorkspace;
class BrandWordmark;
class ElidedLabel;
class GuidedTourOverlay;
class RenderHomeScreenState;
class SegmentedButton;
class ToastHost;

// The project workspace: a top bar (back to the studio, the wordmark, the
// project's name, the "LOCAL PROJECT" pill, the canvas chip while Auto Render
// is shown, and the accounts control), the switcher between Auto Render and
// the Custom Editor, and both workflows, kept alive, the chosen one in view.
// Windows narrower than 980 get the compact bar; the switcher's description
// moves under it below 860 (and the switcher area grows to 106 below 900).
//
// The Custom Editor is built elsewhere and given to the constructor; its
// tour cues go to the state's tour(). Hooks for the other pieces:
//   setEditorTourAnchors   the editor's four controls the tour points at
//   setPublishPanelFactory the panel under a rendered result
//   tourTarget(step)       what the tour overlay highlights at a step
//
// While the workspace's part of the guided tour runs, its overlay lies over
// the whole screen; each new step first brings its target into view.
// The accounts control stays disabled until an OpenAccounts handler is set.
// Escape and Alt+Left go back to the studio, as "Back to studio" does.
class RenderHomeScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideBarBreakpoint = 980;
    static constexpr int kTallSwitcherBreakpoint = 900;
    static constexpr int kDescriptionBesideBreakpoint = 860;

    // Takes ownership of `state`, which it opens, and of `customEditor`, the
    // Custom Editor's widget (never null).
    RenderHomeScreen(RenderHomeScreenState* state, QWidget* customEditor,
                     const PreviewServices& preview, QWidget* parent = nullptr);

    RenderHomeScreenState& state() const { return *state_; }
    SegmentedButton* switcher() const { return switcher_; }
    AutoRenderWorkspace* autoRender() const { return autoRender_; }
    ToastHost* toasts() const { return toasts_; }
    void setAccountsHandler(OpenAccounts handler);

    QWidget* customEditor() const { return customEditor_; }
    void setEditorTourAnchors(QWidget* addVideo, QWidget* addText, QWidget* textContent,
                              QWidget* exportButton);
    void setPublishPanelFactory(PublishPanelFactory factory);

    // The control the tour highlights at `step`; null when it is not built.
    QWidget* tourTarget(WorkspaceTour::Step step) const;
    // Over the whole screen while the tour runs; null before it first ran.
    GuidedTourOverlay* tourOverlay() const { return tour_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildSwitcher();
    QWidget* buildBodies(QWidget* customEditor, const PreviewServices& preview);
    void refresh();
    void refreshTour();
    void applySize();

    RenderHomeScreenState* state_;
    BrandWordmark* wideWordmark_;
    BrandWordmark* narrowWordmark_;
    QWidget* barDivider_;
    ElidedLabel* projectName_;
    QWidget* pill_;
    QWidget* canvasChip_;
    QLabel* canvasChipText_;
    QPushButton* accounts_;
    QToolButton* accountsIcon_;
    QWidget* switcherArea_;
    QBoxLayout* switcherLayout_;
    SegmentedButton* switcher_;
    QLabel* description_;
    QStackedWidget* bodies_;
    AutoRenderWorkspace* autoRender_;
    QWidget* customEditor_;
    QPointer<QWidget> editorAnchors_[4];
    ToastHost* toasts_;
    GuidedTourOverlay* tour_ = nullptr;
};

}  // namespace orvella
