#pragma once

// Asks which profile a project file from outside the studio is added for: a
// sheet over the window with a button per profile, in the order given (the
// first one has the focus), and "Cancel". Choosing a profile or closing the
// sheet in any way (Cancel, Close, Escape, a press on the scrim) answers once
// and closes it; closing is "none".

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "domain/library/user_profile.h"
#include "presentation/shared/bottom_sheet.h"

namespace orvella {

class ProfileChoiceSheet : public BottomSheet {
    Q_OBJECT

public:
    using Answer = std::function<void(std::optional<UserProfile>)>;

    // Opens itself over `window`'s top-level widget.
    ProfileChoiceSheet(QWidget* window, std::vector<UserProfile> profiles,
                       const QString& projectName, Answer answer,
                       std::function<bool()> reducedMotion = {});

private:
    void answer(std::optional<UserProfile> choice);

    Answer answer_;
};

}  // namespace orvella
