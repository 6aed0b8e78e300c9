/*
 * Draws a LoginState as a card and sends what the user does back to it. The constructor builds all
 * the fixed widgets once, and refresh, run on the state's changed signal, sets visibility, texts,
 * tiles and keyboard focus from the state. User input takes the opposite path: field, buttons and
 * tiles call the state's operations, whose changed signal leads back to refresh. Two flags,
 * focusedOnce_ and refocusAfterLoad_, keep these frequent refreshes from moving the focus more
 * often than a first load or a retry calls for.
 */
#include "presentation/onboarding/access_panel.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/profile_tile.h"
#include "presentation/shared/circular_progress_indicator.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/layout_util.h"
#include "presentation/shared/live_text.h"
#include "presentation/shared/rounded_box.h"
#include "presentation/shared/text_field.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    setSurface(line, Surface::divider);
    return line;
}

QWidget* header(QWidget* parent) {
    const StudioTheme theme = StudioTheme::of(parent);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto* badge = new RoundedBox(row, theme.accent, Qt::transparent, 12);
    badge->setFixedSize(46, 46);
    auto* badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new IconView(QStringLiteral("person"), theme.surface, 24, badge), 0,
                           Qt::AlignCenter);
    layout->addWidget(badge);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(4);
    titles->addWidget(
        makeLabel(QStringLiteral("LOCAL WORKSPACE"), LabelLook::overline(theme.accent), row));
    auto* title = new QLabel(QStringLiteral("Continue to your studio."), row);
    setTextStyle(title, TextStyle::headlineSmall);
    titles->addWidget(title);
    layout->addLayout(titles, 1);
    return row;
}

QWidget* lockLine(QWidget* parent) {
    const StudioTheme theme = StudioTheme::of(parent);
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addStretch(1);
    layout->addWidget(new IconView(QStringLiteral("lock"), theme.inkMuted, 14, line));
    layout->addWidget(makeLabel(QStringLiteral("Local profile · no account required"),
                                LabelLook::text(12, QFont::Normal, theme.inkMuted), line));
    layout->addStretch(1);
    return line;
}

}  // namespace

// The state is held by reference and not owned, so it has to live as long as the panel can still
// react to input.
AccessPanel::AccessPanel(LoginState& state, QWidget* parent) : QFrame(parent), state_(state) {
    setObjectName(QStringLiteral("accessPanel"));
    setSurface(this, Surface::card);
    const StudioTheme theme = StudioTheme::of(this);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    QColor shade = theme.ink;
    // Ink at a tenth of full opacity, dropped 16 pixels and blurred by 48, so the card needs free
    // space around it or the shadow is cut off.
    shade.setAlphaF(0.10f);
    shadow->setColor(shade);
    shadow->setBlurRadius(48);
    shadow->setOffset(0, 16);
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 28);
    column->setSpacing(0);
    column->addWidget(header(this));
    column->addSpacing(16);
    auto* note = makeLabel(QStringLiteral("Profiles and projects are stored only on this device."),
                           LabelLook::text(14, QFont::Normal, theme.inkMuted), this);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addSpacing(24);

    progress_ = new CircularProgressIndicator(this);
    progress_->setObjectName(QStringLiteral("profilesLoading"));
    column->addWidget(progress_, 0, Qt::AlignHCenter);

    // Holds what must disappear during loading, so refresh can swap it with the progress indicator
    // in two calls. The error label and "Retry" are children of the panel instead and have their
    // own conditions.
    ready_ = new QWidget(this);
    auto* readyColumn = new QVBoxLayout(ready_);
    readyColumn->setContentsMargins(0, 0, 0, 0);
    readyColumn->setSpacing(0);

    // Groups the heading, the tiles and the separator, so that with no profiles they vanish
    // together and the name field moves to the top.
    profiles_ = new QWidget(ready_);
    auto* profilesColumn = new QVBoxLayout(profiles_);
    profilesColumn->setContentsMargins(0, 0, 0, 0);
    profilesColumn->setSpacing(0);
    profilesColumn->addWidget(
        makeLabel(QStringLiteral("WELCOME BACK"), LabelLook::overline(theme.inkMuted), profiles_));
    profilesColumn->addSpacing(10);
    profileList_ = new QVBoxLayout();
    profileList_->setSpacing(8);
    profilesColumn->addLayout(profileList_);
    profilesColumn->addSpacing(22);
    auto* separator = new QHBoxLayout();
    separator->setSpacing(12);
    separator->addWidget(rule(profiles_), 1, Qt::AlignVCenter);
    separator->addWidget(makeLabel(QStringLiteral("CREATE A NEW PROFILE"),
                                   LabelLook::overline(theme.inkMuted), profiles_));
    separator->addWidget(rule(profiles_), 1, Qt::AlignVCenter);
    profilesColumn->addLayout(separator);
    profilesColumn->addSpacing(18);
    readyColumn->addWidget(profiles_);

    nameField_ = new TextField(ready_);
    nameField_->setObjectName(QStringLiteral("creatorNameField"));
    nameField_->setLabel(QStringLiteral("Creator name"));
    nameField_->setHint(QStringLiteral("What should we call you?"));
    nameField_->setPrefixIcon(QStringLiteral("person_add"));
    nameField_->editor()->setObjectName(QStringLiteral("creatorNameEditor"));
    // Typing goes to the state, whose changed signal comes straight back to refresh; the
    // comparison of texts there ends the round trip.
    connect(nameField_, &TextField::edited, &state_, &LoginState::setName);
    // Return in the field and a click on the button run the same operation, which does its own
    // checks on the name and on whether it may start.
    connect(nameField_->editor(), &QLineEdit::returnPressed, &state_, &LoginState::createProfile);
    readyColumn->addWidget(nameField_);
    readyColumn->addSpacing(14);

    enter_ = new QPushButton(QStringLiteral("Enter Orvella"), ready_);
    enter_->setObjectName(QStringLiteral("enterButton"));
    setButtonVariant(enter_, ButtonVariant::filled);
    setButtonIcon(enter_, QStringLiteral("arrow_forward"));
    enter_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(enter_, &QPushButton::clicked, &state_, &LoginState::createProfile);
    readyColumn->addWidget(enter_);
    readyColumn->addSpacing(16);
    readyColumn->addWidget(lockLine(ready_));
    column->addWidget(ready_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("loginError"));
    error_->setWordWrap(true);
    error_->setAlignment(Qt::AlignHCenter);
    // The message can contain failure text from elsewhere; as plain text, a "<" in it is shown and
    // not read as markup.
    error_->setTextFormat(Qt::PlainText);
    applyLook(error_, LabelLook::text(12, QFont::Normal, theme.danger));
    column->addSpacing(14);
    column->addWidget(error_);

    retry_ = new QPushButton(QStringLiteral("Retry"), this);
    retry_->setObjectName(QStringLiteral("loginRetryButton"));
    setButtonVariant(retry_, ButtonVariant::outlined);
    connect(retry_, &QPushButton::clicked, this, [this] {
        // Retry hides itself while loading; the focus returns to the panel after.
        refocusAfterLoad_ = true;
        state_.load();
    });
    column->addSpacing(10);
    column->addWidget(retry_, 0, Qt::AlignHCenter);

    connect(&state_, &LoginState::changed, this, &AccessPanel::refresh);
    // The signal tells of later changes only, so the state as it stands now is drawn once by hand.
    refresh();
}

// Can run at any time, as often as the state changes, so each step has to be harmless when
// repeated. The tiles are rebuilt before the focus is given out, because the tile that should
// receive it may not exist earlier.
void AccessPanel::refresh() {
    progress_->setVisible(state_.loading());
    ready_->setVisible(!state_.loading());
    // Lists that were never read cannot be added to or removed from.
    nameField_->setEnabled(state_.libraryLoaded());
    enter_->setEnabled(state_.libraryLoaded());
    // While the user types, both texts agree and the field is left alone, since setting a line
    // edit's text moves its cursor to the end. They differ when the state changes the name itself,
    // as when it clears it after a profile was saved.
    if (nameField_->text() != state_.name()) {
        nameField_->setText(state_.name());
    }
    setLiveText(error_, state_.errorMessage(), LiveUrgency::assertive);
    error_->setVisible(!state_.errorMessage().isEmpty());
    const bool offerRetry = state_.loadFailed();
    // isVisibleTo(this) answers as if the panel were on screen. isVisible would be false until the
    // window is shown, and a button not yet hidden would then look hidden already. On the first
    // refresh a new button counts as visible, so it is hidden here when there is nothing to retry.
    if (offerRetry != retry_->isVisibleTo(this)) {
        retry_->setVisible(offerRetry);
        // Takes the focus when the first load fails or when a retry fails again. Both flags are
        // settled here, so further refreshes with the same failure leave the focus where the user
        // has put it.
        if (offerRetry && (refocusAfterLoad_ || !focusedOnce_)) {
            focusedOnce_ = true;
            refocusAfterLoad_ = false;
            retry_->setFocus(Qt::OtherFocusReason);
        }
    }
    rebuildProfiles();
    // With profiles present, the first successful load focuses nothing but still sets
    // focusedOnce_. A later keystroke or a removed profile then finds both flags settled and skips
    // this block.
    if (state_.libraryLoaded() && (!focusedOnce_ || refocusAfterLoad_)) {
        // A first-time user starts typing at once; returning users pick a
        // tile, and after "Retry" the keyboard carries on at the first one.
        if (state_.profiles().empty()) {
            nameField_->editor()->setFocus(Qt::OtherFocusReason);
        } else if (refocusAfterLoad_) {
            // Item 0 exists here: the profile list is not empty, and rebuildProfiles has just made
            // sure of one tile per profile.
            profileList_->itemAt(0)->widget()->setFocus(Qt::OtherFocusReason);
        }
        focusedOnce_ = true;
        refocusAfterLoad_ = false;
    }
}

void AccessPanel::rebuildProfiles() {
    // Typing changes the state too: keep the tiles (and their hover) unless
    // what they show has changed.
    profiles_->setVisible(!state_.profiles().empty());
    std::vector<std::pair<UserProfile, int>> shown;
    for (const UserProfile& profile : state_.profiles()) {
        shown.emplace_back(profile, state_.projectCount(profile.id));
    }
    // The project counts are part of the comparison, so a profile going from 2 projects to 3
    // rebuilds the tiles, while a typed letter does not. The tile count is checked too, so equal
    // data is not enough if the layout holds something else.
    if (shown == shownProfiles_ && profileList_->count() == static_cast<int>(shown.size())) {
        return;
    }
    shownProfiles_ = shown;
    clearLayout(profileList_);
    for (const auto& [profile, count] : shown) {
        auto* tile = new ProfileTile(profile, LoginState::countLine(count), profiles_);
        // The handler captures its own copy of the profile, because the loop variable refers into
        // a vector that is gone when this method returns.
        connect(tile, &ProfileTile::clicked, &state_,
                [this, profile = profile] { state_.enter(profile); });
        connect(tile, &ProfileTile::removeRequested, &state_, &LoginState::removeProfile);
        profileList_->addWidget(tile);
    }
}

}  // namespace orvella
