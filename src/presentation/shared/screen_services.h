#pragma once

// What the library screens' state classes are built with. The composition
// root passes the studio's own; tests pass an in-memory library, a fixed
// clock and manual timers (application/timing/timer_source.h). Identities of
// new profiles and projects come from the one IdSource of the process.

#include <functional>

#include "application/library/session_library.h"
#include "application/timing/timer_source.h"
#include "domain/common/clock.h"
#include "domain/common/id_source.h"
#include "presentation/shared/platform_accessibility.h"

namespace orvella {

struct ScreenServices {
    SessionLibrary& library;
    const Clock& clock;
    IdSource& ids;
    TimerSource& timers;
    // Whether messages should stay longer (accessible navigation).
    std::function<bool()> accessibleNavigation = accessibleNavigationRequested;
};

}  // namespace orvella
