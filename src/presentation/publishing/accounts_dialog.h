#pragma once

// The "Connected accounts" dialog: the three destinations with their
// connection state and a Connect or Disconnect button each (a spinner while
// signing in), a message line for problems, and "Close". Opened from the
// project hub and the workspace; it builds its own publishing services when
// it opens.

#include <functional>
#include <map>

#include <QDialog>

#include "presentation/publishing/accounts_dialog_state.h"

class QLabel;
class QPushButton;

namespace orvella {

class AccountAction;

class AccountsDialog final : public QDialog {
    Q_OBJECT

public:
    using ServicesFactory = std::function<PublishingServices()>;

    AccountsDialog(PublishingServices services, QWidget* parent = nullptr);

    // Opens the dialog modally over `parent` and returns at once; the dialog
    // deletes itself when closed (its `finished` signal says when).
    static AccountsDialog* openOver(QWidget* parent, const ServicesFactory& services);

    AccountsDialogState& state() { return state_; }

private:
    struct RowWidgets {
        QLabel* status = nullptr;
        AccountAction* action = nullptr;
    };

    QWidget* buildRow(PublishTarget target);
    void render();

    AccountsDialogState state_;
    QLabel* message_ = nullptr;
    QWidget* messageBanner_ = nullptr;
    std::map<PublishTarget, RowWidgets> rows_;
};

}  // namespace orvella
