#pragma once

#include <functional>

#include <QWidget>

#include "presentation/shared/screen_callbacks.h"

class QStackedLayout;

namespace orvella {

class EntryGateState;
class LoginScreen;
class SplashView;

// The first screen: the splash until the library says whether the guided
// tour was completed (or fails to), then the login screen in its place, with
// the tour offered when it was not completed.
class AppEntryGate : public QWidget {
    Q_OBJECT

public:
    using LoginFactory = std::function<LoginScreen*(bool showTour, TutorialCompleted)>;

    // Takes ownership of `state`; loads it.
    AppEntryGate(EntryGateState* state, LoginFactory makeLogin, QWidget* parent = nullptr);

    EntryGateState& state() const { return *state_; }
    SplashView* splash() const { return splash_; }
    // Null until the flag is known.
    LoginScreen* login() const { return login_; }

private:
    void refresh();

    EntryGateState* state_;
    LoginFactory makeLogin_;
    QStackedLayout* stack_;
    SplashView* splash_;
    LoginScreen* login_ = nullptr;
};

}  // namespace orvella
