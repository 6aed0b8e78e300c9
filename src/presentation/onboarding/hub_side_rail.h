#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace orvella {

class ProjectHubState;

// The hub's side rail on wide windows (248 wide): the brand, "YOUR STUDIO"
// with "Projects" (and the count of the profile's projects), "Connected
// accounts" and "Guided walkthrough", the local note on tall windows, and the
// profile with "Switch profile".
class HubSideRail : public QFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 248;
    static constexpr int kNoteBreakpoint = 820;

    explicit HubSideRail(ProjectHubState& state, QWidget* parent = nullptr);

    QPushButton* accountsButton() const { return accounts_; }
    void setWindowHeight(int height);
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectHubState& state_;
    QLabel* projectCount_;
    QPushButton* accounts_;
    QWidget* note_;
};

}  // namespace orvella
