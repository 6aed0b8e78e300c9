#include "presentation/publishing/accounts_dialog.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/publishing/account_action.h"
#include "presentation/publishing/publish_target_display.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {}  // namespace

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
    info->setPixmap(IconProvider::shared().pixmap("info", StudioTheme::of(this).accent,
                                                  QSize(20, 20), devicePixelRatioF()));
    bannerRow->addWidget(info, 0, Qt::AlignTop);
    message_ = new QLabel(banner);
    message_->setObjectName("accountsMessage");
    message_->setWordWrap(true);
    // Messages carry text from outside (a sign-in redirect's error, a
    // server's answer): shown as it is, never read as markup. Its text is
    // also its accessible name.
    message_->setTextFormat(Qt::PlainText);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignRight);

    connect(&state_, &AccountsDialogState::changed, this, &AccountsDialog::render);
    render();
    state_.refreshConnections();
}

AccountsDialog* AccountsDialog::openOver(QWidget* parent, const ServicesFactory& services) {
    auto* dialog = new AccountsDialog(services(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QWidget* AccountsDialog::buildRow(PublishTarget target) {
    auto* row = new QFrame(this);
    row->setObjectName(targetObjectName("accountRow_", target));
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSurface(row, Surface::card);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 10, 10);
    layout->setSpacing(12);

    auto* icon = new QLabel(row);
    icon->setPixmap(IconProvider::shared().pixmap(
        targetIconName(target), StudioTheme::of(this).accent, QSize(24, 24), devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* name = new QLabel(targetLabel(target), row);
    setTextStyle(name, TextStyle::titleSmall);
    text->addWidget(name);
    auto* status = new QLabel(row);
    status->setObjectName(targetObjectName("accountStatus_", target));
    setTextStyle(status, TextStyle::bodySmall);
    text->addWidget(status);
    layout->addLayout(text, 1);

    auto* action = new AccountAction(target, row);
    connect(action, &AccountAction::connectClicked, this,
            [this, target] { state_.connectAccount(target); });
    connect(action, &AccountAction::disconnectClicked, this,
            [this, target] { state_.disconnectAccount(target); });
    layout->addWidget(action, 0, Qt::AlignVCenter);

    rows_[target] = RowWidgets{status, action};
    return row;
}

void AccountsDialog::render() {
    const auto& message = state_.message();
    const QString shown = message.value_or(QString());
    if (message_->text() != shown) {
        message_->setText(shown);
        if (message) {
            // A live region: screen readers announce each new message.
            QAccessibleEvent alert(message_, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
    if (messageBanner_->isVisibleTo(this) != message.has_value()) {
        messageBanner_->setVisible(message.has_value());
        // Grow (or shrink) with the banner rather than squeezing the rows.
        if (isVisible()) {
            resize(width(),
                   heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
        }
    }

    for (const AccountsDialogState::Row& row : state_.rows()) {
        RowWidgets& widgets = rows_.at(row.target);
        widgets.status->setText(row.status);
        setTextTone(widgets.status, row.connected ? TextTone::accent : TextTone::muted);
        switch (row.action) {
            case AccountsDialogState::Action::spinner:
                widgets.action->showPage(AccountAction::spinnerPage);
                break;
            case AccountsDialogState::Action::disconnect:
                widgets.action->showPage(AccountAction::disconnectPage);
                break;
            case AccountsDialogState::Action::connect:
            case AccountsDialogState::Action::connectDisabled:
                widgets.action->showPage(AccountAction::connectPage);
                widgets.action->connectButton()->setEnabled(row.action ==
                                                            AccountsDialogState::Action::connect);
                break;
        }
    }
}

}  // namespace orvella
