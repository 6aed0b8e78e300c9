#pragma once

#include <QWidget>

#include "presentation/shared/screen_callbacks.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace orvella {

class GuidedTourOverlay;
class HubSideRail;
class ProjectHubState;
class ProjectLibraryPage;
class ToastHost;
struct UndoOffer;

// The project hub: the side rail on windows at least 1060 wide (else the
// brand and the accounts button move into the header, "Switch profile" into
// the page), the "Workspace › Projects" header, and below it the library by
// phase: nothing for the first 180 ms of loading, then the skeleton;
// "Library unavailable" with Retry; or the library page. Removals end in an
// Undo toast. It opens the state when it is created. While the tour's hub
// steps run (library ready), the tour overlay lies over the whole hub.
//
// Keyboard: Ctrl+N opens the composer at its name field, Ctrl+F goes to
// "Search projects", Ctrl+Z presses the Undo of a removal's toast; in the
// project list Enter opens and Delete removes the current row.
//
// The accounts controls (rail entry, header icon) stay disabled until an
// OpenAccounts handler is set.
class ProjectHubScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRailBreakpoint = 1060;
    static constexpr int kLocalLabelBreakpoint = 800;

    // Takes ownership of `state`.
    explicit ProjectHubScreen(ProjectHubState* state, QWidget* parent = nullptr);

    ProjectHubState& state() const { return *state_; }
    ProjectLibraryPage* libraryPage() const { return library_; }
    ToastHost* toasts() const { return toasts_; }
    bool hasRail() const;
    // Over the whole hub while its tour steps run; null before the tour ran.
    GuidedTourOverlay* tourOverlay() const { return tour_; }
    // What the tour highlights at hub step `step` (0-2).
    QWidget* tourTarget(int step) const;

    void setAccountsHandler(OpenAccounts handler);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSkeleton();
    QWidget* buildFailed();
    void refresh();
    void refreshTour();
    void applySize();
    void offerUndo(const UndoOffer& offer);
    void addShortcuts();

    ProjectHubState* state_;
    HubSideRail* rail_;
    QWidget* headerLogo_;
    QToolButton* headerAccounts_;
    QToolButton* headerWalkthrough_;
    QWidget* localLabel_;
    QStackedWidget* body_;
    QWidget* blank_;
    QWidget* skeleton_;
    QWidget* failed_;
    QLabel* failedMessage_;
    QScrollArea* libraryScroll_;
    ProjectLibraryPage* library_;
    ToastHost* toasts_;
    GuidedTourOverlay* tour_ = nullptr;
};

}  // namespace orvella
