#pragma once

#include <utility>
#include <vector>

#include <QFrame>

#include "domain/library/user_profile.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvella {

class CircularProgressIndicator;
class LoginState;
class TextField;

// The login screen's card: the local-workspace header, the profile tiles
// ("WELCOME BACK"), the "Creator name" field, "Enter Orvella" and the one
// message line, with "Retry" under it after a failed load (the field and the
// button stay disabled until the library has loaded). It draws the LoginState
// and calls its operations.
class AccessPanel : public QFrame {
    Q_OBJECT

public:
    explicit AccessPanel(LoginState& state, QWidget* parent = nullptr);

    TextField* nameField() const { return nameField_; }

private:
    void refresh();
    void rebuildProfiles();

    LoginState& state_;
    CircularProgressIndicator* progress_;
    QWidget* ready_;
    QWidget* profiles_;
    QVBoxLayout* profileList_;
    TextField* nameField_;
    QPushButton* enter_;
    QLabel* error_;
    QPushButton* retry_;
    std::vector<std::pair<UserProfile, int>> shownProfiles_;
    bool focusedOnce_ = false;
    bool refocusAfterLoad_ = false;
};

}  // namespace orvella
