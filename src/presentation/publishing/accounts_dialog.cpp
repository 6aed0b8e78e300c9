/*
 * Draws the accounts dialog from its state object and sends button clicks back to it. The
 * constructor builds the message banner and one row per target, connects the state's change signal
 * to render, and then asks the state to read the connections. From there control runs in a circle:
 * a click calls the state, the state changes and signals, and render rewrites the banner and the
 * rows from what the state reports. The widgets keep no decisions of their own, so a new behaviour
 * belongs in the state and render only has to show it.
 */
#include "presentation/publishing/accounts_dialog.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "domain/common/enum_names.h"
#include "presentation/shared/circular_progress_indicator.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

// Joins a prefix and the enum's name into an object name. The name is a string_view, which need
// not end in a null character, so its length is passed along with its data.
QString nameFor(const char* prefix, PublishTarget target) {
    const std::string_view name = enumName(target);
    return QString::fromLatin1(prefix) + QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// There is no default case, so a compiler can warn when a new target lacks an icon; the empty name
// after the switch is reached only by a value outside the enum.
QString iconName(PublishTarget target) {
    switch (target) {
        case PublishTarget::youtubeShort:
            return QStringLiteral("smart_display");
        case PublishTarget::tiktok:
            return QStringLiteral("music_note");
        case PublishTarget::instagramReel:
            return QStringLiteral("photo_camera");
    }
    return {};
}

// The stack pages of a row's action, in this order.
enum Page { spinnerPage, disconnectPage, connectPage };

}  // namespace

// The order matters here: the rows must exist before the first render, which looks them up by
// target, and the change signal must be connected before the reads start so that their answers are
// drawn.
AccountsDialog::AccountsDialog(PublishingServices services, QWidget* parent)
    : QDialog(parent), state_(std::move(services)) {
    setObjectName("accountsDialog");
    setWindowTitle(tr("Connected accounts"));
    setMinimumWidth(460);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(14);

    auto* title = new QLabel(tr("Connected accounts"), this);
    title->setObjectName("accountsTitle");
    setDialogTitle(title);
    column->addWidget(title);

    auto* banner = new QFrame(this);
    banner->setObjectName("accountsMessageBanner");
    setSurface(banner, Surface::card);
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(12, 10, 12, 10);
    bannerRow->setSpacing(10);
    auto* info = new QLabel(banner);
    // The pixmap is made for the device pixel ratio at this moment, which keeps it sharp on a
    // scaled display; render does not make it again.
    info->setPixmap(IconProvider::shared().pixmap("info", StudioTheme::of(this).accent,
                                                  QSize(20, 20), devicePixelRatioF()));
    bannerRow->addWidget(info, 0, Qt::AlignTop);
    message_ = new QLabel(banner);
    message_->setObjectName("accountsMessage");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setAccessibleName(tr("Message"));
    bannerRow->addWidget(message_, 1);
    messageBanner_ = banner;
    column->addWidget(banner);

    for (PublishTarget target : kPublishTargets) {
        column->addWidget(buildRow(target));
    }

    column->addSpacing(4);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("accountsCloseButton");
    setButtonVariant(close, ButtonVariant::text);
    // Accepting ends the dialog through QDialog's own path, which emits finished and, when opened
    // by openOver, also deletes the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignRight);

    connect(&state_, &AccountsDialogState::changed, this, &AccountsDialog::render);
    // Draws the state as it is before any answer: no message, so the banner is hidden, and no
    // account known to be connected.
    render();
    state_.refreshConnections();
}

// The factory is called on each opening, so one dialog never works with the services object of
// another. The returned pointer dangles once the dialog has closed; a caller that keeps it needs a
// QPointer or the finished signal.
AccountsDialog* AccountsDialog::openOver(QWidget* parent, const ServicesFactory& services) {
    auto* dialog = new AccountsDialog(services(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QWidget* AccountsDialog::buildRow(PublishTarget target) {
    auto* row = new QFrame(this);
    row->setObjectName(nameFor("accountRow_", target));
    // The fixed vertical policy keeps a row at its natural height when the dialog is made taller.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSurface(row, Surface::card);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 10, 10);
    layout->setSpacing(12);

    auto* icon = new QLabel(row);
    icon->setPixmap(IconProvider::shared().pixmap(iconName(target), StudioTheme::of(this).accent,
                                                  QSize(24, 24), devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    const std::string_view label = publishTargetLabel(target);
    auto* name = new QLabel(QString::fromUtf8(label.data(), qsizetype(label.size())), row);
    setTextStyle(name, TextStyle::titleSmall);
    text->addWidget(name);
    auto* status = new QLabel(row);
    status->setObjectName(nameFor("accountStatus_", target));
    setTextStyle(status, TextStyle::bodySmall);
    text->addWidget(status);
    // The stretch of 1 gives spare width to the text, which pushes the action to the right edge.
    layout->addLayout(text, 1);

    auto* action = new QStackedWidget(row);
    auto* spinnerHolder = new QWidget(action);
    auto* spinnerLayout = new QHBoxLayout(spinnerHolder);
    spinnerLayout->setContentsMargins(0, 0, 12, 0);
    auto* spinner = new CircularProgressIndicator(spinnerHolder, 20);
    spinner->setObjectName(nameFor("accountSpinner_", target));
    spinner->setAccessibleName(tr("Connecting"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignRight | Qt::AlignVCenter);
    action->insertWidget(spinnerPage, spinnerHolder);

    auto* disconnectButton = new QPushButton(tr("Disconnect"), action);
    disconnectButton->setObjectName(nameFor("disconnectButton_", target));
    setButtonVariant(disconnectButton, ButtonVariant::text);
    // The lambda captures the target by value, since the parameter is gone by the time of a click.
    // Nothing is redrawn here; that follows from the state's change signal.
    connect(disconnectButton, &QPushButton::clicked, this,
            [this, target] { state_.disconnectAccount(target); });
    action->insertWidget(disconnectPage, disconnectButton);

    auto* connectButton = new QPushButton(tr("Connect"), action);
    connectButton->setObjectName(nameFor("connectButton_", target));
    connect(connectButton, &QPushButton::clicked, this,
            [this, target] { state_.connectAccount(target); });
    action->insertWidget(connectPage, connectButton);
    layout->addWidget(action, 0, Qt::AlignVCenter);

    rows_[target] = RowWidgets{status, action, connectButton, disconnectButton};
    return row;
}

// Runs on each change of the state, whichever part changed, so it must be harmless to repeat: the
// same state drawn twice gives the same dialog and no second announcement.
void AccountsDialog::render() {
    const auto& message = state_.message();
    const QString shown = message.value_or(QString());
    // Comparing first keeps a message from being announced again when an unrelated change, such as
    // another account's answer, causes a render while it is still shown.
    if (message_->text() != shown) {
        message_->setText(shown);
        if (message) {
            // A live region: screen readers announce each new message.
            QAccessibleEvent alert(message_, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
    // Asks whether the banner would show if the dialog did. Plain isVisible is false for all
    // children until the dialog is on screen, so it could not tell a hidden banner from one
    // waiting to be shown.
    if (messageBanner_->isVisibleTo(this) != message.has_value()) {
        messageBanner_->setVisible(message.has_value());
        // Grow (or shrink) with the banner rather than squeezing the rows.
        if (isVisible()) {
            // The wrapped message makes the needed height depend on the width, so the height is
            // asked for at the current width. A layout without such a dependency answers -1, and
            // then the size hint is used.
            resize(width(),
                   heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
        }
    }

    for (const AccountsDialogState::Row& row : state_.rows()) {
        // Throws if the state reports a target that has no row; both sides go through
        // kPublishTargets, which keeps them in step.
        RowWidgets& widgets = rows_.at(row.target);
        widgets.status->setText(row.status);
        setTextTone(widgets.status, row.connected ? TextTone::accent : TextTone::muted);
        switch (row.action) {
            case AccountsDialogState::Action::spinner:
                widgets.action->setCurrentIndex(spinnerPage);
                break;
            case AccountsDialogState::Action::disconnect:
                widgets.action->setCurrentIndex(disconnectPage);
                break;
            case AccountsDialogState::Action::connect:
            case AccountsDialogState::Action::connectDisabled:
                widgets.action->setCurrentIndex(connectPage);
                // Both connect actions share one page and differ only in this flag, so it is set
                // on each pass and a button disabled earlier can become usable again.
                widgets.connect->setEnabled(row.action == AccountsDialogState::Action::connect);
                break;
        }
    }
}

}  // namespace orvella
