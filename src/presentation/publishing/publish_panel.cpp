/*
 * Builds the publish panel's form once and afterwards only updates it from the panel state. User
 * input goes straight to the state through signal connections; the state's changed signal leads to
 * render, which rewrites the notices, destinations, details, main button and progress rows. Since
 * render sets the same controls that report input, it blocks the signals of the check boxes, the
 * visibility list and the kids switch, or its own writes would come back as user choices.
 * Announcements take a separate way and end as toasts on the window. All widgets that render
 * touches must exist before its first call.
 */
#include "presentation/publishing/publish_panel.h"

#include <cmath>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "presentation/publishing/account_action.h"
#include "presentation/publishing/publish_button.h"
#include "presentation/publishing/publish_target_display.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/studio_switch.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

using State = PublishPanelState;

// A free function has no tr of its own, so these strings are translated in the QObject context. An
// unknown value gives an empty label.
QString privacyLabel(PublishPrivacy privacy) {
    switch (privacy) {
        case PublishPrivacy::public_:
            return QObject::tr("Public");
        case PublishPrivacy::unlisted:
            return QObject::tr("Unlisted");
        case PublishPrivacy::private_:
            return QObject::tr("Private");
        case PublishPrivacy::draft:
            return QObject::tr("Draft");
    }
    return {};
}

// A label for text that may come from outside: never read as markup.
QLabel* plainLabel(QWidget* parent, const QString& objectName, TextStyle style) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setTextStyle(label, style);
    return label;
}

// A tinted line with an info icon; its label is returned, the frame is its
// parent widget.
QLabel* makeNotice(QWidget* parent, const QString& objectName, QVBoxLayout* into) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName + QStringLiteral("Frame"));
    setSurface(frame, Surface::card);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new IconView(QStringLiteral("info"), StudioTheme::of(parent).accent, 20, frame),
                   0, Qt::AlignTop);
    QLabel* text = plainLabel(frame, objectName, TextStyle::bodyMedium);
    row->addWidget(text, 1);
    // Starts hidden; showNotice reveals the frame once there is a text, so an unused notice takes
    // no room in the column.
    frame->hide();
    into->addWidget(frame);
    return text;
}

// Shows `text` (or hides the notice when empty); a live region announces a
// new text to screen readers.
void showNotice(QLabel* label, const QString& text, bool live) {
    QWidget* frame = label->parentWidget();
    // Worked out before the label and frame are updated, since afterwards nothing would differ.
    // isHidden reads the frame's own flag and so holds even while the panel itself is off screen.
    // A hidden frame given a text counts as changed, and so does a shown one given an empty text,
    // but the same text in a frame already showing does not.
    const bool changed = label->text() != text || frame->isHidden() != text.isEmpty();
    label->setText(text);
    frame->setVisible(!text.isEmpty());
    if (live && changed && !text.isEmpty()) {
        QAccessibleEvent alert(label, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setTextStyle(label, TextStyle::titleSmall);
    return label;
}

}  // namespace

// The state is created from the arguments first, because the builders below already read from it
// and connect to it. The rest of the order is the order on screen, as the pieces are added to one
// column.
PublishPanel::PublishPanel(PublishingServices services, PublishPanelPlatform platform,
                           const QString& videoPath, const QString& initialTitle, QWidget* parent)
    : QFrame(parent), state_(std::move(services), std::move(platform), videoPath, initialTitle) {
    setObjectName(QStringLiteral("publishPanel"));
    setSurface(this, Surface::card);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(12);

    column->addWidget(buildHeader());
    bannerText_ = makeNotice(this, QStringLiteral("publishBanner"), column);

    column->addSpacing(4);
    column->addWidget(sectionTitle(tr("Destinations"), this));
    // A fixed set of notice slots is made up front, named by index; render fills as many as it has
    // texts for and hides the others. This spares it from creating and deleting widgets on each
    // change.
    for (std::size_t i = 0; i < unconfigured_.size(); ++i) {
        unconfigured_[i] = makeNotice(this, QStringLiteral("unconfiguredNotice%1").arg(i), column);
    }
    for (PublishTarget target : kPublishTargets) {
        column->addWidget(buildDestination(target));
    }

    column->addSpacing(4);
    column->addWidget(sectionTitle(tr("Details"), this));
    column->addWidget(buildDetails());
    column->addWidget(buildMadeForKids());
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        notices_[i] = makeNotice(this, QStringLiteral("destinationNotice%1").arg(i), column);
    }

    publishButton_ = new PublishButton(this);
    publishButton_->setObjectName(QStringLiteral("publishButton"));
    connect(publishButton_, &QPushButton::clicked, &state_, &PublishPanelState::publish);
    column->addWidget(publishButton_);

    progressList_ = new QWidget(this);
    progressList_->setObjectName(QStringLiteral("publishProgressList"));
    auto* progressColumn = new QVBoxLayout(progressList_);
    progressColumn->setContentsMargins(0, 4, 0, 0);
    progressColumn->setSpacing(8);
    // One progress row is made per target and stays hidden until that target takes part in a
    // publish.
    for (PublishTarget target : kPublishTargets) {
        progressColumn->addWidget(buildProgressRow(target));
    }
    column->addWidget(progressList_);

    connect(&state_, &PublishPanelState::changed, this, &PublishPanel::render);
    connect(&state_, &PublishPanelState::announced, this, &PublishPanel::showAnnouncement);
    render();
    // Comes last, so that the answers find the signal connected and the widgets built.
    state_.refreshConnections();
}

// Only passes the path on; whatever it alters on screen comes back through the state's changed
// signal.
void PublishPanel::setVideoPath(const QString& path) {
    state_.setVideoPath(path);
}

QWidget* PublishPanel::buildHeader() {
    auto* header = new QWidget(this);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new IconView(QStringLiteral("share"), StudioTheme::of(this).accent, 22, header));
    auto* title = new QLabel(tr("Publish"), header);
    title->setObjectName(QStringLiteral("publishTitle"));
    setTextStyle(title, TextStyle::titleMedium);
    row->addWidget(title, 1);
    column->addLayout(row);
    auto* subtitle = new QLabel(
        tr("Choose channels, review visibility, then send your finished video."), header);
    subtitle->setWordWrap(true);
    setTextStyle(subtitle, TextStyle::bodySmall);
    setTextTone(subtitle, TextTone::muted);
    column->addWidget(subtitle);
    return header;
}

// Makes one destination line: a check box with the connection text below it and the account action
// at the right. The three widgets that change later are stored by target for renderDestinations;
// the rest is left to the row as its parent.
QWidget* PublishPanel::buildDestination(PublishTarget target) {
    auto* row = new QWidget(this);
    row->setObjectName(targetObjectName("destinationRow_", target));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    auto* check = new QCheckBox(targetLabel(target), row);
    check->setObjectName(targetObjectName("destinationCheck_", target));
    check->setIcon(
        IconProvider::shared().icon(targetIconName(target), StudioTheme::of(this).accent));
    check->setIconSize(QSize(20, 20));
    // toggled also fires when code changes the box, not just on a click, which is why
    // renderDestinations blocks signals around its setChecked.
    connect(check, &QCheckBox::toggled, &state_,
            [this, target](bool on) { state_.setTargetSelected(target, on); });
    text->addWidget(check);
    auto* line = new QLabel(row);
    line->setObjectName(targetObjectName("connectionLine_", target));
    setTextStyle(line, TextStyle::bodySmall);
    // Under the label, past the check indicator and the icon.
    line->setContentsMargins(58, 0, 0, 0);
    text->addWidget(line);
    layout->addLayout(text, 1);

    auto* action = new AccountAction(target, row);
    // A fixed size keeps the action from stretching, so the text beside it takes the spare width.
    action->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(action, &AccountAction::connectClicked, &state_,
            [this, target] { state_.connectAccount(target); });
    connect(action, &AccountAction::disconnectClicked, &state_,
            [this, target] { state_.disconnectAccount(target); });
    layout->addWidget(action, 0, Qt::AlignVCenter);

    destinations_[target] = {check, line, action};
    return row;
}

QWidget* PublishPanel::buildDetails() {
    auto* details = new QWidget(this);
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    title_ = new TextField(details);
    title_->setObjectName(QStringLiteral("publishTitleField"));
    title_->setLabel(tr("Title / caption"));
    title_->setPrefixIcon(QStringLiteral("title"));
    // The editor stops input at the same limit that the counter below shows, so the two must use
    // the same constant.
    title_->editor()->setMaxLength(State::kMaxTitleLength);
    // Filled in before the connection is made, so the starting title cannot be reported back to
    // the state as an edit.
    title_->setText(state_.title());
    connect(title_, &TextField::edited, &state_, &PublishPanelState::setTitle);
    column->addWidget(title_);
    titleCounter_ = new QLabel(details);
    titleCounter_->setObjectName(QStringLiteral("publishTitleCounter"));
    titleCounter_->setAlignment(Qt::AlignRight);
    setTextStyle(titleCounter_, TextStyle::bodySmall);
    setTextTone(titleCounter_, TextTone::muted);
    column->addWidget(titleCounter_);

    auto* descriptionLabel = new QLabel(tr("Description"), details);
    setTextStyle(descriptionLabel, TextStyle::labelMedium);
    column->addWidget(descriptionLabel);
    description_ = new QPlainTextEdit(details);
    description_->setObjectName(QStringLiteral("publishDescriptionField"));
    description_->setAccessibleName(tr("Description"));
    // Tab moves on to the next field instead of putting a tab into the text, so the form can be
    // walked through by keyboard.
    description_->setTabChangesFocus(true);
    descriptionLabel->setBuddy(description_);
    // Two lines at rest, growing to four before it scrolls.
    const int line = description_->fontMetrics().lineSpacing();
    // Adds the frame and 8 pixels at top and bottom to the lines' own height. With a line spacing
    // of 16 and a frame width of 1 this is 18, which gives a minimum of 50 and a maximum of 82.
    const int frame = 2 * (description_->frameWidth() + 8);
    description_->setMinimumHeight(2 * line + frame);
    description_->setMaximumHeight(4 * line + frame);
    // The description flows one way, from editor to state; renderDetails does not write it back,
    // so the cursor and undo history are left alone while typing.
    connect(description_, &QPlainTextEdit::textChanged, &state_,
            [this] { state_.setDescription(description_->toPlainText()); });
    column->addWidget(description_);
    column->addSpacing(6);

    hashtags_ = new TextField(details);
    hashtags_->setObjectName(QStringLiteral("publishHashtagsField"));
    hashtags_->setLabel(tr("Hashtags (space or comma separated)"));
    connect(hashtags_, &TextField::edited, &state_, &PublishPanelState::setHashtags);
    column->addWidget(hashtags_);
    column->addSpacing(6);

    auto* visibilityLabel = new QLabel(tr("Visibility"), details);
    setTextStyle(visibilityLabel, TextStyle::labelMedium);
    column->addWidget(visibilityLabel);
    visibility_ = new QComboBox(details);
    visibility_->setObjectName(QStringLiteral("publishVisibility"));
    visibility_->setAccessibleName(tr("Visibility"));
    visibilityLabel->setBuddy(visibility_);
    // The list is filled before the signal is connected. Adding the first item makes it current
    // and emits the signal, which would otherwise overwrite the state's privacy with the first
    // choice.
    for (PublishPrivacy privacy : kPublishPrivacies) {
        visibility_->addItem(privacyLabel(privacy), int(privacy));
    }
    connect(visibility_, &QComboBox::currentIndexChanged, &state_, [this](int index) {
        // The index is -1 when nothing is selected; max turns that into 0. A value past the end
        // would make at throw.
        state_.setPrivacy(kPublishPrivacies.at(std::size_t(std::max(index, 0))));
    });
    column->addWidget(visibility_);
    return details;
}

// The row is kept as a member apart from the switch, so that renderDetails can hide the switch
// together with its texts.
QWidget* PublishPanel::buildMadeForKids() {
    madeForKidsRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(madeForKidsRow_);
    row->setContentsMargins(0, 4, 0, 0);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new QLabel(tr("Made for kids (YouTube)"), madeForKidsRow_);
    setTextStyle(title, TextStyle::bodyLarge);
    text->addWidget(title);
    auto* subtitle = new QLabel(tr("Required COPPA self-declaration"), madeForKidsRow_);
    setTextStyle(subtitle, TextStyle::bodySmall);
    setTextTone(subtitle, TextTone::muted);
    text->addWidget(subtitle);
    row->addLayout(text, 1);
    madeForKids_ = new StudioSwitch(madeForKidsRow_);
    madeForKids_->setObjectName(QStringLiteral("madeForKidsSwitch"));
    madeForKids_->setCheckable(true);
    // The switch has no text of its own, so a screen reader gets the two labels beside it as name
    // and description.
    madeForKids_->setAccessibleName(title->text());
    madeForKids_->setAccessibleDescription(subtitle->text());
    connect(madeForKids_, &QAbstractButton::toggled, &state_, &PublishPanelState::setMadeForKids);
    row->addWidget(madeForKids_, 0, Qt::AlignVCenter);
    return madeForKidsRow_;
}

// Builds the hidden progress card for one target: name and status word, a thin bar, a message and
// a link. The widgets are gathered in a local struct and then stored by target, where
// renderProgress and the link's click handler find them.
QWidget* PublishPanel::buildProgressRow(PublishTarget target) {
    ProgressWidgets widgets;
    widgets.row = new QFrame(progressList_);
    widgets.row->setObjectName(targetObjectName("progressRow_", target));
    setSurface(widgets.row, Surface::card);
    auto* column = new QVBoxLayout(widgets.row);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);

    auto* head = new QHBoxLayout;
    auto* label = new QLabel(targetLabel(target), widgets.row);
    setTextStyle(label, TextStyle::titleSmall);
    head->addWidget(label, 1);
    widgets.status = new QLabel(widgets.row);
    widgets.status->setObjectName(targetObjectName("progressStatus_", target));
    setTextStyle(widgets.status, TextStyle::labelMedium);
    head->addWidget(widgets.status);
    column->addLayout(head);

    widgets.bar = new QProgressBar(widgets.row);
    widgets.bar->setObjectName(targetObjectName("progressBar_", target));
    widgets.bar->setTextVisible(false);
    widgets.bar->setFixedHeight(4);
    widgets.bar->setAccessibleName(targetLabel(target) + tr(" progress"));
    column->addWidget(widgets.bar);

    widgets.message =
        plainLabel(widgets.row, targetObjectName("progressMessage_", target), TextStyle::bodySmall);
    widgets.message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(widgets.message);

    widgets.link = new QPushButton(widgets.row);
    widgets.link->setObjectName(targetObjectName("progressLink_", target));
    setButtonVariant(widgets.link, ButtonVariant::text);
    // Ignoring the width hint lets the row decide how wide the link is, so a long address is
    // shortened by the label rather than widening the panel.
    widgets.link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The button has no text or icon of its own; a layout inside it holds both. They let the mouse
    // through, so a click on either still counts as a click on the button.
    auto* linkRow = new QHBoxLayout(widgets.link);
    linkRow->setContentsMargins(8, 0, 8, 0);
    linkRow->setSpacing(6);
    auto* linkIcon =
        new IconView(QStringLiteral("open_in_new"), StudioTheme::of(this).accent, 16, widgets.link);
    linkIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    linkRow->addWidget(linkIcon);
    widgets.linkText = new ElidedLabel(QString(), widgets.link);
    widgets.linkText->setTextFormat(Qt::PlainText);
    widgets.linkText->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont underlined = widgets.linkText->font();
    underlined.setUnderline(true);
    widgets.linkText->setFont(underlined);
    setTextTone(widgets.linkText, TextTone::accent);
    linkRow->addWidget(widgets.linkText, 1);
    connect(widgets.link, &QPushButton::clicked, &state_, [this, target] {
        // Read at the time of the click, so the handler connected once here opens the link of the
        // latest publish. The full text is used, as the visible one may be shortened.
        const QString link = progress_.at(target).linkText->fullText();
        state_.openUrl(link);
    });
    column->addWidget(widgets.link);

    widgets.row->hide();
    // Taken out before the struct is moved into the map, so the return does not read from a
    // moved-from object.
    QFrame* row = widgets.row;
    progress_[target] = std::move(widgets);
    return row;
}

// Redraws the whole panel from the state. It runs on each change, including those set off by
// typing, so the steps below must not disturb a field in use or repeat an announcement.
void PublishPanel::render() {
    const auto& banner = state_.bannerMessage();
    // Only the banner is announced to screen readers; the notices below it pass false and change
    // silently.
    showNotice(bannerText_, banner.value_or(QString()), true);

    const std::vector<QString> unconfigured = state_.unconfiguredNotices();
    for (std::size_t i = 0; i < unconfigured_.size(); ++i) {
        // A slot beyond the end of the list gets an empty text, which hides it. With one notice,
        // slot 0 shows it and the later slots disappear.
        showNotice(unconfigured_[i], i < unconfigured.size() ? unconfigured[i] : QString(), false);
    }
    const std::vector<QString> notices = state_.destinationNotices();
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        showNotice(notices_[i], i < notices.size() ? notices[i] : QString(), false);
    }

    renderDestinations();
    renderDetails();

    publishButton_->setLabel(state_.mainButtonLabel());
    publishButton_->setBusy(state_.isPublishing());
    // Enabling also recolours the button's icon, through the change event it raises in
    // PublishButton.
    publishButton_->setEnabled(state_.canPublish());
    renderProgress();
}

void PublishPanel::renderDestinations() {
    const bool publishing = state_.isPublishing();
    for (const State::DestinationRow& row : state_.destinationRows()) {
        DestinationWidgets& widgets = destinations_.at(row.target);
        {
            // Without the blocker, setChecked would emit toggled and call setTargetSelected in the
            // middle of a render. The inner scope ends the block as soon as the box is set.
            const QSignalBlocker quiet(widgets.check);
            widgets.check->setChecked(row.selected);
        }
        widgets.check->setEnabled(!publishing);
        switch (row.line) {
            case State::ConnectionLine::none:
                widgets.line->clear();
                break;
            case State::ConnectionLine::connected:
                widgets.line->setText(tr("Connected"));
                break;
            case State::ConnectionLine::notConnected:
                widgets.line->setText(tr("Not connected"));
                break;
            case State::ConnectionLine::manualHandOff:
                widgets.line->setText(tr("Manual hand-off"));
                break;
        }
        // An empty line is hidden as well as cleared, so a destination without a connection text
        // takes no space for it.
        widgets.line->setVisible(row.line != State::ConnectionLine::none);
        setTextTone(widgets.line, row.line == State::ConnectionLine::connected ? TextTone::accent
                                                                               : TextTone::muted);
        widgets.action->setVisible(row.action != State::Action::none);
        switch (row.action) {
            case State::Action::none:
                // The action widget was hidden just above, so whichever page it was on can stay.
                break;
            case State::Action::spinner:
                widgets.action->showPage(AccountAction::spinnerPage);
                break;
            case State::Action::disconnect:
                widgets.action->showPage(AccountAction::disconnectPage);
                break;
            case State::Action::connect:
                widgets.action->showPage(AccountAction::connectPage);
                break;
        }
        // Both buttons are set, not just the one on show, so that a page switch during a publish
        // cannot bring up a usable button.
        widgets.action->connectButton()->setEnabled(!publishing);
        widgets.action->disconnectButton()->setEnabled(!publishing);
    }
}

void PublishPanel::renderDetails() {
    const bool editable = !state_.isPublishing();
    // Written only when it differs. After the user types, the state normally already holds the
    // same text, and leaving the field alone avoids disturbing the edit.
    if (title_->text() != state_.title()) {
        title_->setText(state_.title());
    }
    // The size counts UTF-16 units, as the editor's length limit does, so a character outside the
    // basic plane, such as many emoji, counts as 2 in both.
    titleCounter_->setText(
        QStringLiteral("%1/%2").arg(state_.title().size()).arg(State::kMaxTitleLength));
    titleCounter_->setAccessibleName(
        tr("%1 of %2 characters").arg(state_.title().size()).arg(State::kMaxTitleLength));
    {
        const QSignalBlocker quiet(visibility_);
        // Uses the enum's number as a list index. This holds only while the values run from 0 in
        // the same order as kPublishPrivacies, from which the list was filled; reordering either
        // one alone would select the wrong entry.
        visibility_->setCurrentIndex(int(state_.privacy()));
    }
    {
        const QSignalBlocker quiet(madeForKids_);
        madeForKids_->setChecked(state_.madeForKids());
    }
    madeForKidsRow_->setVisible(state_.showsMadeForKids());
    // The list type is spelled out because the fields are pointers to different classes, from
    // which no common type would be deduced.
    for (QWidget* field : std::initializer_list<QWidget*>{title_, description_, hashtags_,
                                                          visibility_, madeForKids_}) {
        field->setEnabled(editable);
    }
}

// Goes through the stored widgets rather than the state's rows, so that a target which no longer
// has a row is hidden too.
void PublishPanel::renderProgress() {
    const std::vector<State::ProgressRow> rows = state_.progressRows();
    progressList_->setVisible(!rows.empty());
    for (auto& [target, widgets] : progress_) {
        auto row = std::find_if(rows.begin(), rows.end(),
                                [target = target](const auto& r) { return r.target == target; });
        widgets.row->setVisible(row != rows.end());
        if (row == rows.end()) {
            // Forgets the last announced status, so that a later publish is read out even if it
            // starts with the same word.
            widgets.shownStatus.clear();
            continue;
        }
        widgets.status->setText(row->statusWord);
        setTextTone(widgets.status, row->tone == State::StatusTone::completed ? TextTone::accent
                                    : row->tone == State::StatusTone::failed  ? TextTone::danger
                                                                              : TextTone::muted);
        widgets.bar->setVisible(row->showsBar);
        if (row->progress) {
            // The bar takes whole numbers, so the fraction is shown in thousandths: 0.4567 becomes
            // 457. Clamping first keeps a value such as 1.2 at 1000. The range is set again each
            // time because the other branch may have replaced it.
            widgets.bar->setRange(0, 1000);
            widgets.bar->setValue(int(std::lround(std::clamp(*row->progress, 0.0, 1.0) * 1000)));
        } else {
            widgets.bar->setRange(0, 0);  // indeterminate
        }
        // Compared before the label is overwritten; the result is needed for the announcement at
        // the end.
        const bool messageChanged = widgets.message->text() != row->message;
        widgets.message->setText(row->message);
        widgets.row->setAccessibleName(row->label + QStringLiteral(", ") + row->statusWord);
        widgets.link->setVisible(row->link.has_value());
        if (row->link) {
            // The label keeps the whole link while showing what fits; the tooltip and the
            // accessible name give the full address too.
            widgets.linkText->setFullText(*row->link);
            widgets.link->setAccessibleName(tr("Open ") + *row->link);
            widgets.link->setToolTip(*row->link);
        }
        // A live region: a new status or message is read out.
        if (widgets.shownStatus != row->statusWord || messageChanged) {
            widgets.shownStatus = row->statusWord;
            QAccessibleEvent alert(widgets.message, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
}

// Shows the announcement on the window rather than in the panel. The toast host is looked up among
// the window's direct children and made only if none is there, so later announcements share it.
void PublishPanel::showAnnouncement(const PublishPanelState::Announcement& announcement) {
    QWidget* host = window();
    auto* toasts = host->findChild<ToastHost*>(QString(), Qt::FindDirectChildrenOnly);
    if (toasts == nullptr) {
        toasts = new ToastHost(host);
    }
    ToastRequest request{.message = announcement.message};
    if (announcement.link) {
        // The toast belongs to the window and may still be on screen after the panel is gone. The
        // QPointer becomes null then, and the action does nothing instead of using a destroyed
        // panel.
        const QPointer<PublishPanel> self(this);
        request.actionLabel = tr("Open");
        // The link is copied into the action, since the announcement is only a reference for the
        // length of this call.
        request.onAction = [self, link = *announcement.link] {
            if (self) {
                self->state_.openUrl(link);
            }
        };
        // Set only together with the Open action; a plain message leaves the request's default in
        // place.
        request.persist = true;
    }
    toasts->show(std::move(request));
}

}  // namespace orvella
