#pragma once

// What the accounts dialog shows and does, without widgets: one row per
// destination with its connection state and its one action, and a message
// line for the last problem.
//
// Opening reads the three connection states one after another. Connect runs
// the destination's sign-in (a spinner meanwhile) and Disconnect deletes its
// stored credentials; either, once it succeeds, clears the message, which
// spoke of an earlier attempt. A sign-in still running when the dialog closes finishes
// unseen, and its credentials are stored.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>

#include "application/publishing/manage_accounts.h"
#include "application/publishing/publishing_services.h"

namespace orvella {

class AccountsDialogState : public QObject {
    Q_OBJECT

public:
    enum class Action {
        spinner,          // connecting
        disconnect,       // connected
        connect,          // not connected
        connectDisabled,  // not configured in this build
    };

    struct Row {
        PublishTarget target = PublishTarget::youtubeShort;
        QString label;
        QString status;
        bool connected = false;
        Action action = Action::connect;

        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit AccountsDialogState(PublishingServices services, QObject* parent = nullptr);

    // Reads the connection state of every destination, in order.
    void refreshConnections();
    void connectAccount(PublishTarget target);
    void disconnectAccount(PublishTarget target);

    std::vector<Row> rows() const;
    const std::optional<QString>& message() const { return message_; }

signals:
    void changed();

private:
    void setMessage(QString message);

    PublishingServices services_;
    ManageAccounts accounts_;
    std::map<PublishTarget, bool> connections_;
    std::set<PublishTarget> connectingTargets_;
    std::optional<QString> message_;
};

}  // namespace orvella
