/*
 * Assembles the project hub from a side rail, a header and a stack of pages, and keeps them in
 * line with one state object. User actions go to the state; its changed signal leads to refresh(),
 * which picks the page for the current phase and updates the guided tour. Window width is handled
 * separately: applySize() decides between the rail and its replacements in the header. Signals are
 * connected and the first refresh is done before the state is opened, so nothing it reports is
 * missed.
 */
#include "presentation/onboarding/project_hub_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/onboarding/hub_side_rail.h"
#include "presentation/onboarding/project_composer.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_library_page.h"
#include "presentation/onboarding/project_list_view.h"
#include "presentation/shared/brand_logo.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/layout_util.h"
#include "presentation/shared/live_text.h"
#include "presentation/shared/rounded_box.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "presentation/tour/guided_tour_overlay.h"
#include "presentation/tour/tour_script.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

ProjectHubScreen::ProjectHubScreen(ProjectHubState* state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("projectHub"));
    // The screen takes ownership: the state is destroyed with it, so callers must not keep using
    // the pointer after that.
    state_->setParent(this);
    setAutoFillBackground(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    rail_ = new HubSideRail(*state_, this);
    row->addWidget(rail_);

    auto* main = new QVBoxLayout();
    main->setSpacing(0);
    main->addWidget(buildHeader());
    body_ = new QStackedWidget(this);
    // Shown while loading as long as the state does not ask for the skeleton, so the placeholder
    // blocks need not appear at once.
    blank_ = new QWidget(body_);
    body_->addWidget(blank_);
    skeleton_ = buildSkeleton();
    body_->addWidget(skeleton_);
    failed_ = buildFailed();
    body_->addWidget(failed_);
    libraryScroll_ = new QScrollArea(body_);
    libraryScroll_->setObjectName(QStringLiteral("libraryScroll"));
    libraryScroll_->setFrameShape(QFrame::NoFrame);
    libraryScroll_->setWidgetResizable(true);
    libraryScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    library_ = new ProjectLibraryPage(*state_);
    libraryScroll_->setWidget(library_);
    body_->addWidget(libraryScroll_);
    main->addWidget(body_, 1);
    row->addLayout(main, 1);

    toasts_ = new ToastHost(this);
    // Keyboard moves through the rows: the page scrolls to follow.
    connect(library_->projectList(), &ProjectListView::currentRowShown, this,
            [this](const QRect& rowRect) {
                // The signal gives the row in the list's coordinates, but the scroll area works in
                // those of the whole page, so the corner is mapped first.
                const QRect shown(library_->projectList()->mapTo(library_, rowRect.topLeft()),
                                  rowRect.size());
                // ensureVisible works around a point, so the margin is half the row plus 8. For a
                // row 72 high that is 44 above and below its centre: the whole row and 8 pixels on
                // each side.
                libraryScroll_->ensureVisible(shown.center().x(), shown.center().y(), 0,
                                              shown.height() / 2 + 8);
            });
    addShortcuts();
    connect(state_, &ProjectHubState::changed, this, &ProjectHubScreen::refresh);
    connect(state_, &ProjectHubState::undoOffered, this, &ProjectHubScreen::offerUndo);
    applySize();
    refresh();
    // Comes last, when every widget that refresh() and offerUndo() touch exists and both signals
    // are connected.
    state_->open();
}

QWidget* ProjectHubScreen::buildHeader() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("hubHeader"));
    setSurface(header, Surface::appBar);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(24, 0, 20, 0);
    row->setSpacing(10);
    headerLogo_ = new BrandLogo(26, theme.accent, theme.ink, header);
    headerLogo_->setObjectName(QStringLiteral("headerLogo"));
    row->addWidget(headerLogo_);
    row->addSpacing(4);
    row->addWidget(makeLabel(QStringLiteral("Workspace"),
                             LabelLook::text(14, QFont::Medium, theme.inkMuted), header));
    row->addWidget(new IconView(QStringLiteral("chevron_right"), theme.inkMuted, 18, header));
    row->addWidget(
        makeLabel(QStringLiteral("Projects"), LabelLook::text(14, QFont::Bold, theme.ink), header));
    row->addStretch(1);

    row->addWidget(new IconView(QStringLiteral("computer"), theme.inkMuted, 18, header));
    localLabel_ = makeLabel(QStringLiteral("Local workspace"),
                            LabelLook::text(13, QFont::Medium, theme.inkMuted), header);
    row->addWidget(localLabel_);

    // Without the rail the walkthrough would be out of reach, so it moves here with the
    // accounts button.
    headerWalkthrough_ =
        makeIconButton(QStringLiteral("help"), QStringLiteral("Guided walkthrough"),
                       QStringLiteral("headerWalkthroughButton"), header, 22);
    connect(headerWalkthrough_, &QToolButton::clicked, state_, &ProjectHubState::showTutorial);
    row->addWidget(headerWalkthrough_);

    headerAccounts_ = makeIconButton(QStringLiteral("link"), QStringLiteral("Connected accounts"),
                                     QStringLiteral("headerAccountsButton"), header, 22);
    // Stays disabled here; setAccountsHandler later passes it on together with the rail's button.
    headerAccounts_->setEnabled(false);
    row->addWidget(headerAccounts_);
    return header;
}

QWidget* ProjectHubScreen::buildSkeleton() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* skeleton = new QWidget(this);
    skeleton->setObjectName(QStringLiteral("librarySkeleton"));
    skeleton->setAccessibleName(QStringLiteral("Loading projects"));
    auto* column = new QVBoxLayout(skeleton);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(14);
    // The blocks stand in for a taller panel and three rows. With the 14 gaps they take 90 + 3 ×
    // 72 + 3 × 14 = 348 pixels, and the stretch after them keeps them at the top.
    for (const int height : {90, 72, 72, 72}) {
        auto* block = new RoundedBox(skeleton, theme.surfaceMuted, Qt::transparent, 8);
        block->setFixedHeight(height);
        column->addWidget(block);
    }
    column->addStretch(1);
    return skeleton;
}

// The message label starts empty and is kept in failedMessage_, because refresh() fills it in when
// a load fails. The stretches of 1 above and 2 below put the group above the middle: of 300 spare
// pixels, about 100 go above it and 200 below.
QWidget* ProjectHubScreen::buildFailed() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* failed = new QWidget(this);
    failed->setObjectName(QStringLiteral("libraryFailed"));
    auto* column = new QVBoxLayout(failed);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(new IconView(QStringLiteral("error"), theme.danger, 36, failed), 0,
                      Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Library unavailable"), failed);
    setTextStyle(title, TextStyle::headlineSmall);
    column->addWidget(title, 0, Qt::AlignHCenter);
    failedMessage_ =
        makeLabel(QString(), LabelLook::text(14, QFont::Normal, theme.inkMuted), failed);
    failedMessage_->setObjectName(QStringLiteral("libraryFailedMessage"));
    failedMessage_->setWordWrap(true);
    failedMessage_->setAlignment(Qt::AlignHCenter);
    failedMessage_->setMaximumWidth(440);
    column->addLayout(centeredRow(failedMessage_));
    column->addSpacing(8);
    auto* retry = new QPushButton(QStringLiteral("Retry"), failed);
    retry->setObjectName(QStringLiteral("retryButton"));
    setButtonVariant(retry, ButtonVariant::filled);
    // Retry calls load(), not the open() that the constructor uses for the first start.
    connect(retry, &QPushButton::clicked, state_, &ProjectHubState::load);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return failed;
}

void ProjectHubScreen::addShortcuts() {
    const auto add = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        // Limits the keys to when the focus is in this screen or one of its children, so they do
        // not fire for other parts of the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // Ignored unless the library is ready, since the composer sits on a page that is not shown in
    // the other phases. The composer is opened before its name field is focused and scrolled to,
    // so that there is a field on the page to reach.
    add(QKeySequence::New, [this] {
        if (state_->phase() != ProjectHubState::Phase::ready) {
            return;
        }
        state_->setComposerOpen(true);
        QWidget* name = library_->composer()->nameField()->editor();
        name->setFocus(Qt::ShortcutFocusReason);
        libraryScroll_->ensureWidgetVisible(name);
    });
    add(QKeySequence::Find, [this] {
        if (state_->phase() == ProjectHubState::Phase::ready) {
            library_->focusSearch();
            libraryScroll_->ensureWidgetVisible(library_->searchField());
        }
    });
    // Runs the action of the toast, which offerUndo() sets to restoring a removed project. A
    // focused line edit claims the undo key for itself, so undo while typing still applies to the
    // text.
    add(QKeySequence::Undo, [this] { toasts_->triggerAction(); });
}

// Tests isHidden rather than isVisible because a widget is not visible until its window is shown;
// this way the answer is already right after applySize() in the constructor.
bool ProjectHubScreen::hasRail() const {
    return !rail_->isHidden();
}

// Both buttons get the same handler, because which one is on screen depends on the width and can
// change at any resize.
void ProjectHubScreen::setAccountsHandler(OpenAccounts handler) {
    bindAccountsButtons(this, handler, {rail_->accountsButton(), headerAccounts_});
}

void ProjectHubScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applySize();
}

// The rail and the three header items are exact opposites, so the logo, accounts and walkthrough
// are offered in one place at a time. Called from the constructor and on every resize. The local
// label has a breakpoint of its own, and the library page gets the full width along with whether
// the rail takes part of it.
void ProjectHubScreen::applySize() {
    const bool rail = width() >= kRailBreakpoint;
    rail_->setVisible(rail);
    rail_->setWindowHeight(height());
    headerLogo_->setVisible(!rail);
    headerAccounts_->setVisible(!rail);
    headerWalkthrough_->setVisible(!rail);
    localLabel_->setVisible(width() >= kLocalLabelBreakpoint);
    library_->setWindowWidth(width(), rail);
}

void ProjectHubScreen::refresh() {
    switch (state_->phase()) {
        case ProjectHubState::Phase::loading:
            body_->setCurrentWidget(state_->showSkeleton() ? skeleton_ : blank_);
            break;
        case ProjectHubState::Phase::failed:
            // The message is set before the page is switched, so the failed page does not appear
            // with an older text.
            setLiveText(failedMessage_, state_->errorMessage(), LiveUrgency::assertive);
            body_->setCurrentWidget(failed_);
            break;
        case ProjectHubState::Phase::ready:
            body_->setCurrentWidget(libraryScroll_);
            break;
    }
    // Runs in every phase, because leaving the ready phase must also take the tour away.
    refreshTour();
}

// Maps the state's zero-based step to the widget to point at: 0 is the name field, 1 the simple
// workflow card and 2 the create button. Any other step has no target.
QWidget* ProjectHubScreen::tourTarget(int step) const {
    ProjectComposer* composer = library_->composer();
    switch (step) {
        case 0:
            return composer->nameField();
        case 1:
            return composer->card(ProjectPipeline::simple);
        case 2:
            return composer->createButton();
        default:
            return nullptr;
    }
}

void ProjectHubScreen::refreshTour() {
    // The tour needs the ready phase as well as its own flag: its targets are on the library page,
    // which is hidden while loading or after a failure.
    GuidedTourOverlay* tour = activeTourOverlay(
        this, tour_, state_->tourActive() && state_->phase() == ProjectHubState::Phase::ready);
    if (tour == nullptr) {
        return;
    }
    const int step = state_->tourStep();
    // Steps count from 0 but card texts from 1, so step 0 points at the name field with card 1.
    tour->showStep({.target = tourTarget(step),
                    .card = tourCardContent(step + 1),
                    .onSkip = [this] { state_->finishGuidedTour(); },
                    .onMain =
                        [this, step] {
                            // The step is captured by value, so the button acts for the step it
                            // was shown with. On the last step it creates the project instead of
                            // moving on.
                            if (step == ProjectHubState::kLastTourStep) {
                                state_->createProject();
                            } else {
                                state_->advanceGuidedTour();
                            }
                        }});
}

void ProjectHubScreen::offerUndo(const UndoOffer& offer) {
    // Clearing first leaves a single offer on screen, so the Undo key and the toast's button refer
    // to the latest removal.
    toasts_->clear();
    toasts_->show({
        .message = offer.message,
        .actionLabel = QStringLiteral("Undo"),
        .onAction =
            [state = QPointer(state_), removed = offer.removed] {
                if (state != nullptr) {
                    state->undoRemoval(removed);
                }
            },
        .duration = offer.duration,
        .persist = false,
        .returnFocus = library_->projectList(),
    });
}

}  // namespace orvella
