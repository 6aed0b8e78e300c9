/*
 * Builds a stack with one page for each thing the control can show and passes the clicks of its
 * two buttons on as its own signals, so an owner can react without knowing the buttons. The page
 * is chosen from outside through showPage; until the first call the spinner shows, because a
 * stacked widget makes the first page it receives the current one.
 */
#include "presentation/publishing/account_action.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "presentation/publishing/publish_target_display.h"
#include "presentation/shared/circular_progress_indicator.h"
#include "theme/style_roles.h"

namespace orvella {

AccountAction::AccountAction(PublishTarget target, QWidget* parent) : QStackedWidget(parent) {
    auto* spinnerHolder = new QWidget(this);
    auto* spinnerLayout = new QHBoxLayout(spinnerHolder);
    spinnerLayout->setContentsMargins(0, 0, 12, 0);
    auto* spinner = new CircularProgressIndicator(spinnerHolder, 20);
    spinner->setObjectName(targetObjectName("accountSpinner_", target));
    spinner->setAccessibleName(tr("Connecting"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The page constants double as stack indexes, so pages must go in by rising constant: 0, 1, 2.
    insertWidget(spinnerPage, spinnerHolder);

    disconnect_ = new QPushButton(tr("Disconnect"), this);
    disconnect_->setObjectName(targetObjectName("disconnectButton_", target));
    setButtonVariant(disconnect_, ButtonVariant::text);
    connect(disconnect_, &QPushButton::clicked, this, &AccountAction::disconnectClicked);
    insertWidget(disconnectPage, disconnect_);

    connect_ = new QPushButton(tr("Connect"), this);
    connect_->setObjectName(targetObjectName("connectButton_", target));
    connect(connect_, &QPushButton::clicked, this, &AccountAction::connectClicked);
    insertWidget(connectPage, connect_);
}

}  // namespace orvella
