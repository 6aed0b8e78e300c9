/*
 * Assembles the project workspace: a top bar, a mode switcher and a stack holding the automatic
 * and the custom editor pages. The screen state, the render workflow and the tour each announce
 * changes, and all three lead to refresh(), which redraws mode, texts, current page and tour from
 * the state. User input calls the state instead of changing the widgets directly. What depends on
 * the width is handled apart, in applySize(), on each resize. Construction has to build the
 * widgets before the first refresh, since both functions use them without null checks.
 */
#include "presentation/render_home_screen/render_home_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>

#include "presentation/render_home_screen/auto_render_controls.h"
#include "presentation/render_home_screen/auto_render_workspace.h"
#include "presentation/render_home_screen/look_controls.h"
#include "presentation/render_home_screen/preset_name_dialog.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/brand_wordmark.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/rounded_box.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/toast_host.h"
#include "presentation/tour/guided_tour_overlay.h"
#include "presentation/tour/tour_script.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
// Takes over the state object by becoming its parent, and the custom editor by placing it in the
// page stack. The editor must not be null, which is asserted in debug builds.
RenderHomeScreen::RenderHomeScreen(RenderHomeScreenState* state, QWidget* customEditor,
                                   const PreviewServices& preview, QWidget* parent)
    : QWidget(parent), state_(state) {
    Q_ASSERT(customEditor != nullptr);
    setObjectName(QStringLiteral("projectWorkspace"));
    state_->setParent(this);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    column->addWidget(buildSwitcher());
    column->addWidget(buildBodies(customEditor, preview), 1);
    toasts_ = new ToastHost(this);

    AutoRenderWorkflow& workflow = state_->autoRender();
    // The workflow asks for a preset name through this callback, so the dialog opens over this
    // screen while the workflow itself needs no widget.
    workflow.setPresetNamePrompt(
        [this](const QString& suggestion) { return PresetNameDialog::ask(this, suggestion); });
    // The slots may run again for each of these signals, so refresh() has to remain repeatable and
    // must not itself cause an endless chain of changes.
    connect(state_, &RenderHomeScreenState::changed, this, &RenderHomeScreen::refresh);
    connect(&workflow, &AutoRenderWorkflow::changed, this, &RenderHomeScreen::refresh);
    connect(&state_->tour(), &WorkspaceTour::changed, this, &RenderHomeScreen::refresh);
    connect(&workflow, &AutoRenderWorkflow::noticeShown, this,
            [this](const QString& message) { toasts_->show({.message = message}); });
    connect(&workflow, &AutoRenderWorkflow::resultRevealRequested, autoRender_,
            &AutoRenderWorkspace::revealResult);
    // The first refresh fills the widgets from the state, and applySize() picks the layout before
    // any resize event has arrived. open() comes last so that whatever it signals meets finished
    // widgets and live connections.
    refresh();
    applySize();
    state_->open();
}

// Creates both the wide and the narrow form of the wordmark and of the accounts button.
// applySize() later shows one of each pair, so resizing never has to rebuild the bar.
QWidget* RenderHomeScreen::buildTopBar() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("workspaceTopBar"));
    setSurface(bar, Surface::appBar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 20, 0);
    row->setSpacing(14);
    auto* back = makeIconButton(QStringLiteral("arrow_back"), QStringLiteral("Back to studio"),
                                QStringLiteral("backToStudioButton"), bar, 22);
    connect(back, &QToolButton::clicked, state_, &RenderHomeScreenState::close);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(keys, this);
        // The shortcuts work while focus is in this screen or its child widgets, but not in a
        // separate window such as the preset name dialog. Escape there cancels the dialog and
        // leaves the workspace open.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, state_, &RenderHomeScreenState::close);
    }
    row->addWidget(back);
    wideWordmark_ = new BrandWordmark(16, false, bar);
    narrowWordmark_ = new BrandWordmark(13, false, bar);
    row->addWidget(wideWordmark_);
    row->addWidget(narrowWordmark_);
    barDivider_ = new QFrame(bar);
    setSurface(static_cast<QFrame*>(barDivider_), Surface::verticalDivider);
    barDivider_->setFixedHeight(24);
    row->addWidget(barDivider_);

    projectName_ = new ElidedLabel(state_->projectName(), bar);
    projectName_->setObjectName(QStringLiteral("workspaceProjectName"));
    setTextStyle(projectName_, TextStyle::titleMedium);
    row->addWidget(projectName_);

    auto* pill = new RoundedBox(bar, theme.accentSoft, Qt::transparent, 11);
    pill->setObjectName(QStringLiteral("localProjectPill"));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 4, 10, 4);
    pillRow->addWidget(
        makeLabel(QStringLiteral("LOCAL PROJECT"), LabelLook::overline(theme.accent), pill));
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pill_ = pill;
    row->addWidget(pill_, 0, Qt::AlignVCenter);
    // The stretch pushes the canvas chip and the accounts buttons to the right edge.
    row->addStretch(1);

    auto* chip = new RoundedBox(bar, theme.surfaceMuted, theme.line, 6);
    chip->setObjectName(QStringLiteral("workspaceCanvasChip"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 5, 10, 5);
    canvasChipText_ = makeLabel(QString(), LabelLook::text(13, QFont::DemiBold, theme.ink), chip);
    chipRow->addWidget(canvasChipText_);
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    canvasChip_ = chip;
    row->addWidget(canvasChip_, 0, Qt::AlignVCenter);

    accounts_ = new QPushButton(QStringLiteral("Accounts"), bar);
    accounts_->setObjectName(QStringLiteral("workspaceAccountsButton"));
    setButtonVariant(accounts_, ButtonVariant::outlined);
    setButtonIcon(accounts_, QStringLiteral("account_circle"));
    // Both accounts buttons start disabled; setAccountsHandler() later binds them together to one
    // handler.
    accounts_->setEnabled(false);
    row->addWidget(accounts_);
    accountsIcon_ =
        makeIconButton(QStringLiteral("account_circle"), QStringLiteral("Connected accounts"),
                       QStringLiteral("workspaceAccountsIconButton"), bar, 22);
    accountsIcon_->setEnabled(false);
    row->addWidget(accountsIcon_);
    return bar;
}

// Builds the mode choice and its description in a box layout whose direction applySize() can flip,
// so the text moves below the switch without new widgets.
QWidget* RenderHomeScreen::buildSwitcher() {
    switcherArea_ = new QWidget(this);
    switcherArea_->setObjectName(QStringLiteral("workflowSwitcherArea"));
    switcherLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, switcherArea_);
    switcherLayout_->setContentsMargins(20, 12, 20, 12);
    switcherLayout_->setSpacing(16);
    switcher_ = new SegmentedButton({{QStringLiteral("Auto Render"), QStringLiteral("star_shine"),
                                      QStringLiteral("autoRenderSegment")},
                                     {QStringLiteral("Custom Editor"), QStringLiteral("timeline"),
                                      QStringLiteral("customEditorSegment")}},
                                    switcherArea_);
    switcher_->setObjectName(QStringLiteral("workflowSwitcher"));
    switcher_->setShowsCheckmark(false);
    switcher_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    switcher_->setFixedWidth(340);
    connect(switcher_, &SegmentedButton::selectionChanged, state_, [this](int index) {
        // Segment 0 is the automatic mode and segment 1 the manual one. refresh() uses the same
        // mapping in reverse, so a change in segment order has to be made in both places.
        state_->setWorkspaceMode(index == 0 ? WorkspaceMode::automatic : WorkspaceMode::manual);
    });
    switcherLayout_->addWidget(switcher_);
    description_ =
        makeLabel(QString(), LabelLook::text(14, QFont::Normal, StudioTheme::of(this).inkMuted),
                  switcherArea_);
    description_->setObjectName(QStringLiteral("workflowDescription"));
    description_->setWordWrap(true);
    switcherLayout_->addWidget(description_, 1);
    return switcherArea_;
}

// Creates the automatic page and puts it first in the stack, ahead of the editor passed in. The
// constructor connects to autoRender_ afterwards, so this must already have run. Adding the editor
// to the stack also makes the stack its parent.
QWidget* RenderHomeScreen::buildBodies(QWidget* customEditor, const PreviewServices& preview) {
    bodies_ = new QStackedWidget(this);
    autoRender_ = new AutoRenderWorkspace(state_->autoRender(), preview, bodies_);
    bodies_->addWidget(autoRender_);
    customEditor_ = customEditor;
    bodies_->addWidget(customEditor_);
    return bodies_;
}

// Stores the editor widgets that the later tour steps point at. The positions must agree with the
// indexes read in tourTarget(). The closing refreshTour() lets a tour that already stands on one
// of these steps pick up its new target.
void RenderHomeScreen::setEditorTourAnchors(QWidget* addVideo, QWidget* addText,
                                            QWidget* textContent, QWidget* exportButton) {
    editorAnchors_[0] = addVideo;
    editorAnchors_[1] = addText;
    editorAnchors_[2] = textContent;
    editorAnchors_[3] = exportButton;
    refreshTour();
}

void RenderHomeScreen::setPublishPanelFactory(PublishPanelFactory factory) {
    autoRender_->setPublishPanelFactory(std::move(factory));
}

// Maps a tour step to the widget it highlights. The first steps use controls of the automatic
// page, the change of editor uses the switcher, and the last four use the anchors given to
// setEditorTourAnchors(). There is no default case, so a compiler can warn when a new step is left
// out; null is returned for a value that matches none.
QWidget* RenderHomeScreen::tourTarget(WorkspaceTour::Step step) const {
    using Step = WorkspaceTour::Step;
    AutoRenderControls* controls = autoRender_->controls();
    switch (step) {
        case Step::addVideos:
            return controls->addVideosButton();
        case Step::canvas:
            return controls->canvasChoice();
        case Step::editActions:
            return controls->look()->editActions();
        case Step::colorStyle:
            return controls->look()->colorChips();
        case Step::render:
            return controls->renderButton();
        case Step::customEditor:
            return switcher_;
        case Step::editorVideo:
            return editorAnchors_[0];
        case Step::editorText:
            return editorAnchors_[1];
        case Step::editorTextContent:
            return editorAnchors_[2];
        case Step::editorExport:
            return editorAnchors_[3];
    }
    return nullptr;
}

void RenderHomeScreen::setAccountsHandler(OpenAccounts handler) {
    bindAccountsButtons(this, handler, {accounts_, accountsIcon_});
}

// Redraws everything that depends on the state, whichever object reported the change. The
// automatic page is refreshed even when it is not the current one, so it is up to date when the
// user switches back.
void RenderHomeScreen::refresh() {
    const bool automatic = state_->workspaceMode() == WorkspaceMode::automatic;
    switcher_->setSelectedIndex(automatic ? 0 : 1);
    description_->setText(RenderHomeScreenState::description(state_->workspaceMode()));
    bodies_->setCurrentWidget(automatic ? static_cast<QWidget*>(autoRender_) : customEditor_);
    const RenderPreset& preset = state_->autoRender().renderPreset();
    // A preset of 1080 by 1920 at 60 frames per second reads "1080 × 1920 · 60 fps".
    canvasChipText_->setText(QStringLiteral("%1 × %2 · %3 fps")
                                 .arg(preset.composition.width)
                                 .arg(preset.composition.height)
                                 .arg(preset.exportSettings.frameRate));
    // Tested here as well as in applySize(), because the mode can change without a resize and the
    // width without a state change. Both conditions have to stay the same.
    canvasChip_->setVisible(automatic && width() >= kWideBarBreakpoint);
    autoRender_->refresh();
    refreshTour();
}

void RenderHomeScreen::refreshTour() {
    WorkspaceTour& steps = state_->tour();
    // A null result means there is no overlay to fill, and the step is then not looked at.
    GuidedTourOverlay* tour = activeTourOverlay(this, tour_, steps.isActive());
    if (tour == nullptr) {
        return;
    }
    const WorkspaceTour::Step step = steps.step();
    // The callbacks capture a reference to the tour held by state_, not to a local object, so they
    // remain usable after this function returns. Moving on or skipping changes the tour, whose
    // changed signal is connected to refresh(), and that brings control back here for the next
    // step.
    tour->showStep({.target = tourTarget(step),
                    .card = tourCardContent(WorkspaceTour::shownNumber(step)),
                    .onSkip = [&steps] { steps.finish(); },
                    .onMain = [&steps] { steps.advance(); }});
}

void RenderHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applySize();
}

// Chooses between the wide and narrow forms from the current width alone, apart from the canvas
// chip, which also needs the automatic mode. It is called directly by the constructor and then by
// each resize event.
void RenderHomeScreen::applySize() {
    const int w = width();
    const bool wideBar = w >= kWideBarBreakpoint;
    wideWordmark_->setVisible(wideBar);
    narrowWordmark_->setVisible(!wideBar);
    barDivider_->setVisible(wideBar);
    pill_->setVisible(wideBar);
    canvasChip_->setVisible(wideBar && state_->workspaceMode() == WorkspaceMode::automatic);
    accounts_->setVisible(wideBar);
    accountsIcon_->setVisible(!wideBar);

    // The layout's margins take 12 above and 12 below, so 64 leaves 40 for one line of content and
    // 106 leaves 82 for the stacked form.
    switcherArea_->setFixedHeight(w >= kTallSwitcherBreakpoint ? 64 : 106);
    const QMargins margins = switcherLayout_->contentsMargins();
    // The description's place depends on the width inside the side margins: at a screen width of
    // 800, 800 - 20 - 20 = 760 is compared. This threshold is separate from the one that sets the
    // height above.
    const bool beside = w - margins.left() - margins.right() >= kDescriptionBesideBreakpoint;
    switcherLayout_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    switcherLayout_->setSpacing(beside ? 16 : 8);
}

}  // namespace orvella
