/*
 * Swaps a splash for the login screen once the tutorial flag is known. EntryGateState signals each
 * change, and refresh reads the flag back from it; the first known flag builds the login screen,
 * later ones only update it.
 */
#include "app/app_entry_gate.h"

#include <QStackedLayout>

#include "app/entry_gate_state.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/splash_view.h"

namespace orvella {

AppEntryGate::AppEntryGate(EntryGateState* state, LoginFactory makeLogin, QWidget* parent)
    : QWidget(parent), state_(state), makeLogin_(std::move(makeLogin)) {
    setObjectName(QStringLiteral("entryGate"));
    state_->setParent(this);
    stack_ = new QStackedLayout(this);
    splash_ = new SplashView(this);
    stack_->addWidget(splash_);
    // Connected before load(), so an answer that arrives during that call still reaches refresh.
    connect(state_, &EntryGateState::changed, this, &AppEntryGate::refresh);
    state_->load();
}

void AppEntryGate::refresh() {
    if (state_->tutorialFlag() == EntryGateState::TutorialFlag::unknown) {
        return;
    }
    if (login_ == nullptr) {
        login_ = makeLogin_(state_->showTour(), state_->tutorialCompleted());
        stack_->addWidget(login_);
        stack_->setCurrentWidget(login_);
        stack_->removeWidget(splash_);
        splash_->deleteLater();
        splash_ = nullptr;
        return;
    }
    // Completing the tour arrives here, with showTour() now false.
    login_->state().setShowTour(state_->showTour());
}

}  // namespace orvella
