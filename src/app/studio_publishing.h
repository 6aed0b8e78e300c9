#pragma once

// The publishing part of the composition root: the platform pieces publishing
// needs, kept for the whole session, and the opener of the accounts dialog,
// which builds a fresh registry each time the dialog opens (so a new
// "oauth.local.json" counts from the next opening on).

#include "application/platform/secure_key_value_store.h"
#include "application/platform/url_launcher.h"
#include "application/publishing/publishing_services.h"
#include "application/system/environment.h"
#include "domain/common/clock.h"
#include "infrastructure/platform/desktop_file_revealer.h"
#include "infrastructure/platform/system_clipboard.h"
#include "infrastructure/process/process_launcher.h"
#include "infrastructure/publishing/oauth/oauth_build_settings.h"
#include "presentation/shared/screen_callbacks.h"

namespace orvella {

class StudioPublishing {
public:
    // Everything given must outlive this object and every publish or sign-in
    // started through it. `buildSettings` are the OAuth clients compiled in.
    StudioPublishing(SecureKeyValueStore& secureStore, UrlLauncher& urlLauncher,
                     const Environment& environment, const Clock& clock,
                     OAuthBuildSettings buildSettings = OAuthBuildSettings::compiledIn());

    // A new registry: what a publishing screen works with while it is open.
    PublishingServices build();

    // Opens the accounts dialog over a screen, with services of its own.
    OpenAccounts accountsOpener();

private:
    SecureKeyValueStore& secureStore_;
    UrlLauncher& urlLauncher_;
    const Environment& environment_;
    const Clock& clock_;
    OAuthBuildSettings buildSettings_;
    // For the file manager, whose window may stay open after the studio closes.
    QtProcessLauncher launcher_{QtProcessLauncher::Lifetime::independent};
    SystemClipboard clipboard_;
    DesktopFileRevealer revealer_;
};

}  // namespace orvella
