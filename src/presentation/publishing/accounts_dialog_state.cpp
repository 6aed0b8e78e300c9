/*
 * Holds what is known about each account and turns it into rows and a message. The asynchronous
 * calls write their results into the connection map, the set of running sign-ins and the message,
 * then emit changed; the view answers by calling rows and message again. Rows are worked out
 * afresh on each call, so nothing derived has to be kept in step.
 */
#include "presentation/publishing/accounts_dialog_state.h"

#include "application/async/when_finished.h"
#include "presentation/publishing/account_connections.h"
#include "presentation/publishing/publish_target_display.h"

namespace orvella {

// The account manager is built from members of services_, so services_ must stay declared before
// accounts_ in the class.
AccountsDialogState::AccountsDialogState(PublishingServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      accounts_(services_.authenticators, services_.tokenStore) {}

void AccountsDialogState::refreshConnections() {
    readConnections(accounts_, this, [this](PublishTarget target, const Result<bool>& connected) {
        if (connected) {
            connections_[target] = connected.value();
            // Signals per answer, so the rows fill in one by one. A failed read leaves the map
            // untouched and its target counts as not connected.
            emit changed();
        } else {
            setMessage(tr("Account status could not be read. Close this panel and retry."));
        }
    });
}

void AccountsDialogState::connectAccount(PublishTarget target) {
    // Ignores a second request while a sign-in for the same target runs; other targets can sign in
    // meanwhile.
    if (connectingTargets_.contains(target)) {
        return;
    }
    connectingTargets_.insert(target);
    emit changed();
    whenFinished(accounts_.connect(target), this, [this, target](const AuthStatus& connected) {
        connectingTargets_.erase(target);
        if (connected) {
            connections_[target] = true;
            // A problem shown before is no longer true of this account.
            message_.reset();
        } else if (connected.isOAuthException()) {
            // An OAuth failure carries its own text, which is shown as it came; other failures get
            // a general sentence.
            message_ = QString::fromStdString(connected.message());
        } else {
            message_ = tr("Could not connect this channel. Check your connection and try again.");
        }
        emit changed();
    });
}

void AccountsDialogState::disconnectAccount(PublishTarget target) {
    whenFinished(accounts_.disconnect(target), this, [this, target](const Status& removed) {
        if (removed) {
            connections_[target] = false;
            message_.reset();
            emit changed();
        } else {
            setMessage(tr("Could not disconnect this channel. Please try again."));
        }
    });
}

void AccountsDialogState::setMessage(QString message) {
    message_ = std::move(message);
    emit changed();
}

std::vector<AccountsDialogState::Row> AccountsDialogState::rows() const {
    std::vector<Row> rows;
    for (PublishTarget target : kPublishTargets) {
        const bool configured = services_.isConfigured(target);
        auto known = connections_.find(target);
        // A target whose state has not been read yet is treated as not connected.
        const bool connected = known != connections_.end() && known->second;
        Row row{.target = target, .label = targetLabel(target), .connected = connected};
        if (connected) {
            row.status = tr("Connected");
        } else if (!configured) {
            row.status = tr("Connection unavailable in this build");
        } else if (target == PublishTarget::instagramReel) {
            row.status = tr("Professional account required");
        } else {
            row.status = tr("Not connected");
        }
        // A running sign-in outranks the rest: the row shows the spinner while its status may
        // still read "Not connected".
        if (connectingTargets_.contains(target)) {
            row.action = Action::spinner;
        } else if (connected) {
            row.action = Action::disconnect;
        } else {
            row.action = configured ? Action::connect : Action::connectDisabled;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace orvella
