#pragma once

// The entry gate's state: whether the guided tour was completed, not yet
// known until the library answers.
//
//   load              asks once; an answer sets the flag, a failure of any
//                     kind counts as not completed (the tour is offered) and
//                     reports nothing.
//   tutorialCompleted the callback the screens carry: marks the tour completed
//                     in the library, swallowing a failure; while the gate
//                     still exists its flag becomes completed too. The
//                     callback stays usable after the gate is gone.

#include <QObject>

#include "application/library/session_library.h"
#include "presentation/shared/screen_callbacks.h"

namespace orvella {

class EntryGateState : public QObject {
    Q_OBJECT

public:
    enum class TutorialFlag { unknown, completed, notCompleted };

    // The library must outlive the state and every callback it hands out.
    explicit EntryGateState(SessionLibrary& library, QObject* parent = nullptr);

    TutorialFlag tutorialFlag() const { return flag_; }
    bool showTour() const { return flag_ == TutorialFlag::notCompleted; }

    void load();
    TutorialCompleted tutorialCompleted();

signals:
    void changed();

private:
    SessionLibrary& library_;
    TutorialFlag flag_ = TutorialFlag::unknown;
};

}  // namespace orvella
