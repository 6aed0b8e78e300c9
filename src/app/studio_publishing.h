#pragma once

// The publishing part of the composition root: the platform pieces publishing
// needs, kept for the whole session, and a factory that builds a fresh
// registry each time a publishing screen opens (so a new "oauth.local.json"
// counts from the next opening on).

#include <functional>

#include "application/platform/platform_services.h"
#include "application/publishing/publishing_services.h"
#include "application/system/environment.h"
#include "domain/common/clock.h"
#include "infrastructure/platform/desktop_file_revealer.h"
#include "infrastructure/platform/system_clipboard.h"
#include "infrastructure/process/process_launcher.h"
#include "infrastructure/publishing/publishing_registry.h"

namespace orvella {

class StudioPublishing {
public:
    // `services` and `environment` must outlive this object.
    StudioPublishing(const PlatformServices& services, const Environment& environment);

    PublishingServices build();
    // What the screens call when they open.
    std::function<PublishingServices()> factory() {
        return [this] { return build(); };
    }

    const Clock& clock() const { return clock_; }

private:
    const PlatformServices& services_;
    const Environment& environment_;
    QtProcessLauncher launcher_;
    SystemClipboard clipboard_;
    DesktopFileRevealer revealer_;
    SystemClock clock_;
};

}  // namespace orvella
