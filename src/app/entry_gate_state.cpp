#include "app/entry_gate_state.h"

#include <QPointer>

#include "application/async/when_finished.h"

namespace orvella {

EntryGateState::EntryGateState(SessionLibrary& library, QObject* parent)
    : QObject(parent), library_(library) {}

void EntryGateState::load() {
    whenFinished(library_.hasCompletedTutorial(), this, [this](const Result<bool>& answer) {
        // Unreadable counts as not completed: the tour is offered again.
        flag_ =
            answer.ok() && answer.value() ? TutorialFlag::completed : TutorialFlag::notCompleted;
        emit changed();
    });
}

TutorialCompleted EntryGateState::tutorialCompleted() {
    return [library = &library_, gate = QPointer(this)]() -> QFuture<void> {
        QFuture<Status> marked = library->markTutorialCompleted();
        if (gate != nullptr) {
            whenFinished(marked, gate.data(), [gate](const Status&) {
                // Also after a failed write: the tour is closed for now and
                // offered again on the next start.
                gate->flag_ = TutorialFlag::completed;
                emit gate->changed();
            });
        }
        return marked.then([](const Status&) {});
    };
}

}  // namespace orvella
