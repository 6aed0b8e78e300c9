#pragma once

#include <QStackedWidget>

#include "domain/publishing/publish_target.h"

class QPushButton;

namespace orvella {

// The control at the right of a destination's account line: a small spinner
// while signing in, "Disconnect" (a text button) when connected, else
// "Connect". Its widgets are named after the destination
// ("connectButton_tiktok"), for tests and tools.
class AccountAction : public QStackedWidget {
    Q_OBJECT

public:
    enum Page { spinnerPage, disconnectPage, connectPage };

    AccountAction(PublishTarget target, QWidget* parent = nullptr);

    void showPage(Page page) { setCurrentIndex(page); }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* disconnectButton() const { return disconnect_; }

signals:
    void connectClicked();
    void disconnectClicked();

private:
    QPushButton* connect_;
    QPushButton* disconnect_;
};

}  // namespace orvella
