/*
 * Draws the library from ProjectHubState and hands clicks and typing back to it. The constructor
 * builds the widgets from top to bottom and connects them; the state reports with changed(), which
 * runs refresh() to write the state into the widgets, with syncRows() taking care of the list. The
 * page itself remembers the current row, in currentRow_ and currentId_, to carry it over rebuilds
 * of the list. The state is held by reference and has to outlive the page's use of it.
 */
#include "presentation/onboarding/project_library_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/onboarding/project_composer.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_list_model.h"
#include "presentation/onboarding/project_list_view.h"
#include "presentation/onboarding/project_row_delegate.h"
#include "presentation/shared/flow_layout.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/layout_util.h"
#include "presentation/shared/live_text.h"
#include "presentation/shared/rounded_box.h"
#include "presentation/shared/studio_signature.h"
#include "presentation/shared/text_field.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

constexpr int kSignatureWidth = 310;

// An empty `icon` leaves the button without one, as with the filter chips and "Dismiss".
QPushButton* button(const QString& text, ButtonVariant variant, const QString& icon,
                    const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    setButtonVariant(b, variant);
    if (!icon.isEmpty()) {
        setButtonIcon(b, icon);
    }
    return b;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    setSurface(line, Surface::divider);
    return line;
}

}  // namespace

ProjectLibraryPage::ProjectLibraryPage(ProjectHubState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("projectLibrary"));
    const StudioTheme theme = StudioTheme::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 40);
    column->setSpacing(0);
    column->addWidget(buildHeading());
    column->addSpacing(28);

    auto* titleRow = new QHBoxLayout();
    auto* title = new QLabel(QStringLiteral("Your projects"), this);
    setTextStyle(title, TextStyle::titleLarge);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    switchProfile_ =
        button(QStringLiteral("Switch profile"), ButtonVariant::text, QStringLiteral("person"),
               QStringLiteral("pageSwitchProfileButton"), this);
    connect(switchProfile_, &QPushButton::clicked, &state_, &ProjectHubState::signOut);
    titleRow->addWidget(switchProfile_);
    column->addLayout(titleRow);
    column->addSpacing(14);

    // The composer and the space under it come and go together.
    composerHolder_ = new QWidget(this);
    auto* composerLayout = new QVBoxLayout(composerHolder_);
    composerLayout->setContentsMargins(0, 0, 0, 16);
    composer_ = new ProjectComposer(state_, composerHolder_);
    composerLayout->addWidget(composer_);
    column->addWidget(composerHolder_);
    column->addWidget(buildBanner());
    column->addWidget(buildFilters());
    column->addSpacing(16);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("libraryPanel"));
    setSurface(panel, Surface::card);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 4);
    panelColumn->setSpacing(0);
    model_ = new ProjectListModel(state_, this);
    list_ = new ProjectListView(panel);
    list_->setProjectModel(model_);
    auto* headings = new QHBoxLayout();
    // The right margin is the width the row delegate reports for its actions, and the date heading
    // below takes the delegate's date width, so the headings line up with what the rows paint.
    // Change these widths in the delegate, not here.
    headings->setContentsMargins(16, 12, list_->rowDelegate()->actionsWidth(), 12);
    headings->addWidget(makeLabel(QStringLiteral("PROJECT / WORKFLOW"),
                                  LabelLook::smallHeading(theme.inkMuted), panel));
    headings->addStretch(1);
    lastOpenedHeading_ =
        makeLabel(QStringLiteral("LAST OPENED"), LabelLook::smallHeading(theme.inkMuted), panel);
    lastOpenedHeading_->setFixedWidth(ProjectRowDelegate::kDateWidth);
    headings->addWidget(lastOpenedHeading_);
    panelColumn->addLayout(headings);
    panelColumn->addWidget(divider(panel));
    // A row number is good only until the next rebuild, so it is turned into the project's summary
    // at once.
    connect(list_, &ProjectListView::openRequested, &state_,
            [this](int row) { state_.openProject(model_->summary(row)); });
    // Goes through requestRemoval instead of straight to the state, so the row is remembered for
    // choosing its neighbour afterwards.
    connect(list_, &ProjectListView::removeRequested, this, &ProjectLibraryPage::requestRemoval);
    // Remembers the current row twice: the id finds the project again after a reorder, the
    // position is the fallback when the project is gone. Connected after setProjectModel, because
    // a Qt item view gets a new selection model along with a new model.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_) {
                    return;  // the rows are being rebuilt; syncRows places it
                }
                currentRow_ = current.isValid() ? current.row() : -1;
                currentId_ = current.isValid() ? std::optional(model_->summary(current.row()).id)
                                               : std::nullopt;
            });
    connect(&state_, &ProjectHubState::removalUndone, this, &ProjectLibraryPage::restored);
    panelColumn->addWidget(list_);
    empty_ = buildEmptyState();
    panelColumn->addWidget(empty_);
    column->addWidget(panel);
    column->addSpacing(14);

    countLine_ = makeLabel(QString(), LabelLook::text(13, QFont::Normal, theme.inkMuted), this);
    countLine_->setObjectName(QStringLiteral("projectCount"));
    column->addWidget(countLine_);
    column->addSpacing(22);
    auto* tip = makeLabel(
        QStringLiteral("A simple path to a finished video: import footage → edit → render → "
                       "publish.\nAuto Render formats clips quickly. Custom Timeline gives you "
                       "control over every layer."),
        LabelLook::text(13, QFont::Normal, theme.inkMuted), this);
    tip->setWordWrap(true);
    column->addWidget(tip);
    column->addStretch(1);

    // The direct call brings in what the state already holds; later ones come from the signal.
    // refresh() uses widgets from all over the page, so it has to come after they are built.
    connect(&state_, &ProjectHubState::changed, this, &ProjectLibraryPage::refresh);
    refresh();
}

QWidget* ProjectLibraryPage::buildHeading() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* heading = new QWidget(this);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(28);
    auto* words = new QVBoxLayout();
    words->setSpacing(10);
    auto* title = makeLabel(QStringLiteral("Every frame,\nyour point of view."),
                            LabelLook::display(34, QFont::Bold, theme.ink), heading);
    title->setObjectName(QStringLiteral("hubHeading"));
    words->addWidget(title);
    auto* line =
        makeLabel(QStringLiteral("Pick up an edit, or give your next idea a place to start."),
                  LabelLook::text(15, QFont::Normal, theme.inkMuted), heading);
    line->setWordWrap(true);
    words->addWidget(line);
    row->addLayout(words, 1);
    signature_ = new StudioSignature(heading);
    signature_->setFixedSize(kSignatureWidth, signature_->heightForWidth(kSignatureWidth));
    row->addWidget(signature_, 0, Qt::AlignVCenter);
    row->addStretch(0);
    // Text and icon stay empty here, because refresh() sets them by whether the composer is open.
    composerToggle_ = button(QString(), ButtonVariant::filled, QString(),
                             QStringLiteral("composerToggle"), heading);
    connect(composerToggle_, &QPushButton::clicked, &state_,
            [this] { state_.setComposerOpen(!state_.composerOpen()); });
    row->addWidget(composerToggle_, 0, Qt::AlignVCenter);
    return heading;
}

QWidget* ProjectLibraryPage::buildBanner() {
    const StudioTheme theme = StudioTheme::of(this);
    QColor edge = theme.danger;
    edge.setAlphaF(0.35f);
    banner_ = new RoundedBox(this, blendOver(theme.surface, theme.danger, 0.06), edge, 8);
    banner_->setObjectName(QStringLiteral("errorBanner"));
    banner_->setAccessibleName(QStringLiteral("Error"));
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(new IconView(QStringLiteral("error"), theme.danger, 20, banner_));
    bannerText_ = makeLabel(QString(), LabelLook::text(14, QFont::Medium, theme.ink), banner_);
    bannerText_->setObjectName(QStringLiteral("errorBannerText"));
    bannerText_->setWordWrap(true);
    row->addWidget(bannerText_, 1);
    auto* dismiss = button(QStringLiteral("Dismiss"), ButtonVariant::text, QString(),
                           QStringLiteral("dismissErrorButton"), banner_);
    connect(dismiss, &QPushButton::clicked, &state_, &ProjectHubState::dismissError);
    row->addWidget(dismiss);

    // The banner and the space under it come and go together.
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(banner_);
    // This connection alone shows and hides the banner, while refresh() supplies its text. With
    // the holder as context, the connection ends when the holder is destroyed.
    connect(&state_, &ProjectHubState::changed, holder,
            [this, holder] { holder->setVisible(!state_.errorMessage().isEmpty()); });
    holder->setVisible(false);
    return holder;
}

QWidget* ProjectLibraryPage::buildFilters() {
    auto* filters = new QWidget(this);
    auto* flow = new FlowLayout(filters, 8, 10);
    // The position in this table becomes the button's id in filterChips_, and refresh() uses the
    // same numbers: 0 for no filter, 1 for simple, 2 for custom. A further chip needs the loop
    // bound and that mapping changed too.
    const struct {
        const char* label;
        std::optional<ProjectPipeline> filter;
        const char* name;
    } chips[] = {
        {"All projects", std::nullopt, "allProjectsChip"},
        {"Auto Render", ProjectPipeline::simple, "autoRenderChip"},
        {"Custom Timeline", ProjectPipeline::custom, "customTimelineChip"},
    };
    // Exclusive: a click on the selected chip keeps it selected.
    filterChips_ = new QButtonGroup(filters);
    filterChips_->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        const auto& chip = chips[i];
        auto* b = button(QString::fromUtf8(chip.label), ButtonVariant::chip, QString(),
                         QString::fromLatin1(chip.name), filters);
        b->setCheckable(true);
        // Copied out of the table, which is local and gone by the time of a click.
        const std::optional<ProjectPipeline> filter = chip.filter;
        // clicked comes from a press and not from setChecked, so refresh() can check a chip
        // without sending the filter back to the state.
        connect(b, &QPushButton::clicked, &state_,
                [this, filter] { state_.setWorkflowFilter(filter); });
        filterChips_->addButton(b, i);
        flow->addWidget(b);
    }
    // Widens the space between the last chip and the search field.
    auto* gap = new QWidget(filters);
    gap->setFixedWidth(8);
    flow->addWidget(gap);
    search_ = new TextField(filters);
    search_->setObjectName(QStringLiteral("projectSearchField"));
    search_->setHint(QStringLiteral("Search projects"));
    search_->setPrefixIcon(QStringLiteral("search"));
    search_->editor()->setObjectName(QStringLiteral("projectSearchEditor"));
    search_->editor()->setAccessibleName(QStringLiteral("Search projects"));
    search_->setFixedWidth(260);
    connect(search_, &TextField::edited, &state_, &ProjectHubState::setSearchText);
    flow->addWidget(search_);
    return filters;
}

// Serves two cases, a library without projects and a search without matches. syncRows() fills in
// the words and shows one of the two buttons whenever there are no rows.
QWidget* ProjectLibraryPage::buildEmptyState() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("libraryEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 40, 24, 40);
    column->setSpacing(6);
    emptyTitle_ = makeLabel(QString(), LabelLook::text(17, QFont::Bold, theme.ink), empty);
    column->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    emptyLine_ = makeLabel(QString(), LabelLook::text(14, QFont::Normal, theme.inkMuted), empty);
    emptyLine_->setWordWrap(true);
    emptyLine_->setAlignment(Qt::AlignHCenter);
    column->addLayout(centeredRow(emptyLine_));
    column->addSpacing(12);
    clearFilters_ = button(QStringLiteral("Clear filters"), ButtonVariant::outlined, QString(),
                           QStringLiteral("clearFiltersButton"), empty);
    connect(clearFilters_, &QPushButton::clicked, &state_, &ProjectHubState::clearFilters);
    column->addWidget(clearFilters_, 0, Qt::AlignHCenter);
    createFirst_ = button(QStringLiteral("Create a project"), ButtonVariant::outlined,
                          QStringLiteral("add"), QStringLiteral("createFirstProjectButton"), empty);
    connect(createFirst_, &QPushButton::clicked, &state_, [this] { state_.setComposerOpen(true); });
    column->addWidget(createFirst_, 0, Qt::AlignHCenter);
    return empty;
}

// Kept apart from refresh(), because a resize is no change of the state. The two limits differ at
// the edge: at exactly kSignatureBreakpoint the signature is shown, at exactly kDateBreakpoint the
// dates are not.
void ProjectLibraryPage::setWindowWidth(int width, bool hasRail) {
    windowWidth_ = width;
    signature_->setVisible(width >= kSignatureBreakpoint);
    switchProfile_->setVisible(!hasRail);
    const bool withDate = width > kDateBreakpoint;
    lastOpenedHeading_->setVisible(withDate);
    // The rows are repainted only when the date column comes or goes, not at each step of a
    // resize. The delegate is no widget, so the repaint is asked of the viewport.
    if (list_->rowDelegate()->showDate() != withDate) {
        list_->rowDelegate()->setShowDate(withDate);
        list_->viewport()->update();
    }
}

// Runs on every changed(), so also for each letter typed into the search or the project name.
// Steps that would disturb a widget therefore compare first.
void ProjectLibraryPage::refresh() {
    const bool open = state_.composerOpen();
    composerHolder_->setVisible(open);
    composer_->refresh();
    // The property is unset at first, so the first call differs in any case and gives the button
    // its text and icon; later calls touch it only when the composer opens or closes.
    if (composerToggle_->property("composerOpen") != open) {
        composerToggle_->setProperty("composerOpen", open);
        composerToggle_->setText(open ? QStringLiteral("Close") : QStringLiteral("New project"));
        setButtonIcon(composerToggle_, open ? QStringLiteral("close") : QStringLiteral("add"));
    }
    setLiveText(bannerText_, state_.errorMessage(), LiveUrgency::assertive);

    const std::optional<ProjectPipeline> filter = state_.workflowFilter();
    const int chip = !filter ? 0 : (*filter == ProjectPipeline::simple ? 1 : 2);
    // The group is exclusive, so checking one chip unchecks the one before. This is how the chips
    // follow clearFilters, which no chip was clicked for.
    filterChips_->button(chip)->setChecked(true);
    // While the user types, both texts already agree, and writing the field again could move the
    // cursor. They differ after clearFilters, and the field is emptied here.
    if (search_->text() != state_.searchText()) {
        search_->setText(state_.searchText());
    }
    syncRows();
    setLiveText(countLine_, ProjectHubState::countLine(state_.shownCount()));
}

void ProjectLibraryPage::syncRows() {
    // A rebuild can move the view's current index. The flag keeps those passing values from
    // overwriting the remembered row and id, which are needed just below.
    syncing_ = true;
    const bool rebuilt = model_->sync();
    syncing_ = false;
    const int rows = model_->rowCount();
    // If no row was current before, the rebuild does not make one current.
    if (rebuilt && (currentId_ || currentRow_ >= 0)) {
        int row = currentId_ ? model_->rowOf(*currentId_) : -1;
        if (row < 0 && currentRow_ >= 0) {
            // With 5 rows, removing row 1 leaves min(1, 3) = 1, the row that moved up; removing
            // the last, row 4, gives min(4, 3) = 3. With no rows left the result is -1, for none.
            // A project hidden by the filter or search is handled the same way.
            row = std::min(currentRow_, rows - 1);  // the neighbour of a removed row
        }
        // Called with syncing_ down again, so the handler of currentChanged records the new row
        // and id.
        list_->setCurrentRow(row);
    }
    list_->setVisible(rows > 0);
    empty_->setVisible(rows == 0);
    if (rows == 0) {
        // No rows although the profile has projects means the filter or the search hid them, so
        // clearing is offered; otherwise there is nothing to clear and creating is offered.
        const bool filtered = state_.myProjectCount() > 0;
        emptyTitle_->setText(filtered ? QStringLiteral("No matching projects")
                                      : QStringLiteral("Your next edit starts here"));
        emptyLine_->setText(
            filtered
                ? QStringLiteral("Try another name or clear your filters.")
                : QStringLiteral("Create a project to format a clip or build a full timeline."));
        clearFilters_->setVisible(filtered);
        createFirst_->setVisible(!filtered);
    }
}

// Records the row before asking for the removal, also when another row was current. Once the entry
// is gone from the model its id is not found, and syncRows() falls back to this position.
void ProjectLibraryPage::requestRemoval(int row) {
    currentRow_ = row;
    currentId_ = model_->summary(row).id;
    state_.deleteProject(model_->summary(row));
}

void ProjectLibraryPage::restored(const ProjectSummary& project) {
    // Works because the state emits changed() before removalUndone: refresh() has already brought
    // the entry into the model, so a missing row means that filter or search hides it.
    const int row = model_->rowOf(project.id);
    if (row < 0) {
        return;  // filtered out of view
    }
    // The keyboard carries on at the restored project, unless the user has
    // moved on to something else on the page meanwhile.
    QWidget* focus = QApplication::focusWidget();
    // The list takes the focus if nothing has it, if the list has it already, or if it lies
    // outside this window's widgets. Focus in another field of this window, such as the search,
    // stays where it is, and the current row is then left alone too.
    if (focus == nullptr || focus == list_ || !window()->isAncestorOf(focus)) {
        list_->setFocus(Qt::OtherFocusReason);
        list_->setCurrentRow(row);
    }
}

void ProjectLibraryPage::focusSearch() {
    search_->editor()->setFocus(Qt::ShortcutFocusReason);
    // With the old search selected, the next letter typed replaces it.
    search_->editor()->selectAll();
}

}  // namespace orvella
