/*
 * Builds the hub's rail as one fixed column and keeps two things in it up to date afterwards.
 * Clicks on its entries go directly to operations of ProjectHubState, and that object's changed
 * signal comes back to refresh, which rewrites the project count. The note's visibility does not
 * depend on the state: whoever owns the rail reports the window's height through setWindowHeight.
 * The background and the right edge are painted by the rail itself.
 */
#include "presentation/onboarding/hub_side_rail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/onboarding/profile_avatar.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/shared/brand_logo.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/rounded_box.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

// A rail entry: an icon and a label, with room for something at its end.
QPushButton* entry(const QString& icon, const QString& label, const QString& name,
                   QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    setButtonVariant(button, ButtonVariant::text);
    setButtonIcon(button, icon);
    // Moves the label to the left edge of the button, which expands to the rail's width. This
    // sheet belongs to the button alone, so a caller that wants more styling has to extend it.
    button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px;"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

// The state is kept by reference and must outlive the rail's use of it. The widgets are added from
// top to bottom, so the order of the blocks here is the order on screen.
HubSideRail::HubSideRail(ProjectHubState& state, QWidget* parent) : QFrame(parent), state_(state) {
    setObjectName(QStringLiteral("hubSideRail"));
    setFixedWidth(kWidth);
    const StudioTheme theme = StudioTheme::of(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 22, 18, 18);
    column->setSpacing(0);

    auto* brand = new QHBoxLayout();
    brand->setSpacing(10);
    brand->addWidget(new BrandLogo(32, theme.accent, theme.ink, this));
    brand->addWidget(
        makeLabel(QStringLiteral("Orvella"), LabelLook::display(20, QFont::Bold, theme.ink), this));
    brand->addStretch(1);
    column->addLayout(brand);
    column->addSpacing(30);
    auto* heading =
        makeLabel(QStringLiteral("YOUR STUDIO"), LabelLook::smallHeading(theme.inkMuted), this);
    heading->setContentsMargins(12, 0, 0, 0);
    column->addWidget(heading);
    column->addSpacing(10);

    // The current page: the soft accent behind it, the count at its end.
    auto* projects = new RoundedBox(this, theme.accentSoft, Qt::transparent, 8);
    projects->setObjectName(QStringLiteral("railProjectsEntry"));
    auto* projectsRow = new QHBoxLayout(projects);
    // The right margin keeps the count 12 pixels off the box's edge, the same distance as the
    // button's left padding; the button itself fills the box up to its left edge.
    projectsRow->setContentsMargins(0, 0, 12, 0);
    projectsRow->setSpacing(0);
    auto* projectsButton = entry(QStringLiteral("folder"), QStringLiteral("Projects"),
                                 QStringLiteral("railProjectsButton"), projects);
    // setStyleSheet replaces the whole sheet, so the new rules are appended to the old ones. Set
    // alone, they would drop the left alignment and the padding that entry() gave the button.
    projectsButton->setStyleSheet(
        projectsButton->styleSheet() +
        QStringLiteral(" color: %1; font-weight: 700;").arg(theme.ink.name()));
    // The projects page is the one already shown, so this entry opens nothing and calls
    // clearFilters instead.
    connect(projectsButton, &QPushButton::clicked, &state_, &ProjectHubState::clearFilters);
    projectsRow->addWidget(projectsButton, 1);
    // Created empty; refresh, called at the end of the constructor, puts in the first number.
    projectCount_ = makeLabel(QString(), LabelLook::text(13, QFont::Bold, theme.accent), projects);
    projectCount_->setObjectName(QStringLiteral("railProjectCount"));
    projectsRow->addWidget(projectCount_);
    column->addWidget(projects);
    column->addSpacing(4);

    accounts_ = entry(QStringLiteral("link"), QStringLiteral("Connected accounts"),
                      QStringLiteral("railAccountsButton"), this);
    accounts_->setEnabled(false);
    column->addWidget(accounts_);
    column->addSpacing(4);
    auto* walkthrough = entry(QStringLiteral("help"), QStringLiteral("Guided walkthrough"),
                              QStringLiteral("railWalkthroughButton"), this);
    connect(walkthrough, &QPushButton::clicked, &state_, &ProjectHubState::showTutorial);
    column->addWidget(walkthrough);
    // Takes up the spare height, which keeps the entries at the top and pushes the note and the
    // profile row to the bottom.
    column->addStretch(1);

    // Kept as a member because setWindowHeight shows and hides it. Until that is first called, the
    // note follows the rail's own visibility.
    note_ = new RoundedBox(this, theme.canvas, theme.line, 8);
    note_->setObjectName(QStringLiteral("railNote"));
    auto* noteColumn = new QVBoxLayout(note_);
    noteColumn->setContentsMargins(14, 14, 14, 14);
    noteColumn->setSpacing(6);
    auto* noteTitle = new QHBoxLayout();
    noteTitle->setSpacing(8);
    noteTitle->addWidget(new IconView(QStringLiteral("lock"), theme.accent, 16, note_));
    noteTitle->addWidget(makeLabel(QStringLiteral("Your footage. Your device."),
                                   LabelLook::text(13, QFont::Bold, theme.ink), note_),
                         1);
    noteColumn->addLayout(noteTitle);
    auto* noteText = makeLabel(QStringLiteral("Editing and rendering happen locally. Connect a "
                                              "channel when you are ready to publish."),
                               LabelLook::text(12, QFont::Normal, theme.inkMuted), note_);
    noteText->setWordWrap(true);
    noteColumn->addWidget(noteText);
    column->addWidget(note_);
    column->addSpacing(16);

    auto* line = new QFrame(this);
    setSurface(line, Surface::divider);
    column->addWidget(line);
    column->addSpacing(14);

    // Read once, when the rail is built: refresh renews the count and leaves the name and the
    // avatar as they are.
    const QString name = QString::fromStdString(state_.profile().name);
    auto* profile = new QHBoxLayout();
    profile->setSpacing(10);
    profile->addWidget(
        new ProfileAvatar(profileInitial(name, QString(QChar(kBrandInitial))), 36, this));
    auto* who = new QVBoxLayout();
    who->setSpacing(1);
    // The rail has a fixed width, so a long name cannot widen it. Of the 248 pixels, 212 remain
    // inside the margins; the avatar and the two gaps of 10 leave 156, which the name shares with
    // the button.
    auto* nameLabel = new ElidedLabel(name, this);
    nameLabel->setObjectName(QStringLiteral("railProfileName"));
    applyLook(nameLabel, LabelLook::text(14, QFont::Bold, theme.ink));
    who->addWidget(nameLabel);
    who->addWidget(makeLabel(QStringLiteral("Local profile"),
                             LabelLook::text(12, QFont::Normal, theme.inkMuted), this));
    profile->addLayout(who, 1);
    auto* signOut = makeIconButton(QStringLiteral("logout"), QStringLiteral("Switch profile"),
                                   QStringLiteral("railSwitchProfileButton"), this);
    connect(signOut, &QToolButton::clicked, &state_, &ProjectHubState::signOut);
    profile->addWidget(signOut);
    column->addLayout(profile);

    // Connected before the first refresh, so no change can fall between drawing the count and
    // listening for the next one.
    connect(&state_, &ProjectHubState::changed, this, &HubSideRail::refresh);
    refresh();
}

// The edge line is drawn after the background, which would otherwise cover it. It is the last
// pixel column, x = 247 at the rail's width, well inside the right margin of 18 that the widgets
// keep free.
void HubSideRail::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.surface);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), theme.line);
}

// Takes the height from the caller and not from the rail itself. The limit is inclusive: 820 shows
// the note, 819 hides it.
void HubSideRail::setWindowHeight(int height) {
    note_->setVisible(height >= kNoteBreakpoint);
}

void HubSideRail::refresh() {
    projectCount_->setText(QString::number(state_.myProjectCount()));
}

}  // namespace orvella
