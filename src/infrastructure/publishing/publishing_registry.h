#pragma once

// Wires one authenticator and one publisher to each destination, built afresh
// whenever a publishing screen opens (so a new "oauth.local.json" counts from
// the next opening on). Each authenticator and publisher has its own HTTP
// client; the authenticators share one stateless sign-in flow and each holds
// its destination's configuration as resolved at construction. All three
// authenticators are present, configured or not: signing in to one that is
// not configured fails with its "not configured" message.

#include <chrono>

#include <QString>

#include "application/platform/file_revealer.h"
#include "application/platform/secure_key_value_store.h"
#include "application/platform/text_clipboard.h"
#include "application/platform/url_launcher.h"
#include "application/publishing/publishing_services.h"
#include "application/timing/retry_backoff.h"
#include "application/timing/timer_source.h"
#include "domain/common/clock.h"
#include "infrastructure/publishing/oauth/loopback_redirect_server.h"
#include "infrastructure/publishing/oauth/oauth_build_settings.h"
#include "infrastructure/publishing/publishing_endpoints.h"

namespace orvella {

// What publishing needs from the rest of the studio. The references must
// outlive every registry and every publish or sign-in started from one.
struct PublishingPlatform {
    SecureKeyValueStore& secureStore;
    UrlLauncher& urlLauncher;
    TextClipboard& clipboard;
    FileRevealer& fileRevealer;
    const Clock& clock;
    QString workingDirectory;  // where "oauth.local.json" is looked for
    PublishingEndpoints endpoints;
    OAuthBuildSettings buildSettings;
    LoopbackRedirectServer::Limits signInLimits;
    std::chrono::milliseconds tiktokPollInterval{std::chrono::seconds(2)};
    std::chrono::milliseconds tiktokRetryWait{std::chrono::seconds(2)};
    // The records of unfinished uploads (UploadSessionStore), usually
    // studioDataFile(environment, UploadSessionStore::kFileName); empty: an
    // interrupted upload starts over next time.
    QString uploadSessionsFile;
    // The waits of YouTube's retries; null: Qt's timers.
    TimerSource* timers = nullptr;
    RetryBackoff::Rules youtubeBackoff;
};

class PublishingRegistry : public PublishingServices {
public:
    explicit PublishingRegistry(const PublishingPlatform& platform);
};

}  // namespace orvella
