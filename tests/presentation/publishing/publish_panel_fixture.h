/*
 * Gives the publish panel's tests one set of fakes, wired together before the test body runs. The
 * maps and `services` hold the same shared objects, so a script set through `publishers` or
 * `authenticators` is what the panel's code meets, and the jobs it starts can be read back from
 * there. YouTube and TikTok begin with stored credentials and Instagram with none. Tests change
 * `services` or the keychain before they build a state or panel when the opening view depends on
 * it.
 */
#pragma once

// What the publish panel's tests build it with: a stand-in authenticator and
// publisher per destination, credentials in an in-memory keychain, a rendered
// file in a temporary folder, and recorders for desktop notifications and
// opened links.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "application/async/ready_future.h"
#include "application/platform/desktop_notifications.h"
#include "application/publishing/secure_oauth_token_store.h"
#include "presentation/publishing/publish_panel_state.h"
#include "support/publishing_fakes.h"
#include "support/recording_notifications.h"
#include "support/wait_until.h"
#include "testing/in_memory_key_value_store.h"
#include "testing/manual_clock.h"
#include "testing/recording_url_launcher.h"

namespace orvella::test {

constexpr PublishTarget kYoutube = PublishTarget::youtubeShort;
constexpr PublishTarget kTiktok = PublishTarget::tiktok;
constexpr PublishTarget kInstagram = PublishTarget::instagramReel;

// Progress is 1.0 whatever the status, so a failed job's last event reads as full too.
inline PublishProgress finalEvent(PublishTarget target, PublishJobStatus status,
                                  std::string message, std::optional<std::string> url = {}) {
    return {.target = target,
            .status = status,
            .message = std::move(message),
            .progress = 1.0,
            .url = std::move(url)};
}

class PublishPanelFixture : public ::testing::Test {
protected:
    PublishPanelFixture() {
        for (PublishTarget target : kPublishTargets) {
            authenticators[target] = std::make_shared<FakeAuthenticator>();
            publishers[target] = std::make_shared<FakePublisher>();
            services.authenticators[target] = authenticators[target];
            services.publishers[target] = publishers[target];
        }
        services.tokenStore = tokens;
        services.configuredTargets = {kYoutube, kTiktok, kInstagram};
        keychain.write("oauth_youtube", R"({"accessToken":"ya29"})");
        keychain.write("oauth_tiktok", R"({"accessToken":"act"})");
        QFile file(videoPath);
        // EXPECT rather than ASSERT, because a constructor cannot hold the return that ASSERT
        // makes on failure. The QFile closes when the constructor ends, which puts the text on
        // disk before the test starts.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not really a video");
    }

    // Runs let go of by a closed panel end before what they use goes.
    ~PublishPanelFixture() override { drainEvents(); }

    PublishPanelPlatform platform() {
        return {.clock = clock, .notifications = notifications, .urlLauncher = browser};
    }

    // Each job of `target` plays these events, 5 ms apart.
    void script(PublishTarget target, std::vector<PublishProgress> events) {
        // Replaces the earlier script, so a retry can be given a different outcome. The spacing is
        // reset as well: a test that wants slower events must set it after this call.
        publishers[target]->events = std::move(events);
        publishers[target]->spacing = std::chrono::milliseconds(5);
    }

    std::size_t jobsOf(PublishTarget target) const { return publishers.at(target)->jobs.size(); }

    QTemporaryDir folder;
    // Built from `folder`, as `tokens` is from `keychain`, so the declaration order of these
    // members matters.
    QString videoPath = folder.filePath("Beach day.mp4");
    InMemoryKeyValueStore keychain;
    std::shared_ptr<SecureOAuthTokenStore> tokens =
        std::make_shared<SecureOAuthTokenStore>(keychain);
    std::map<PublishTarget, std::shared_ptr<FakeAuthenticator>> authenticators;
    std::map<PublishTarget, std::shared_ptr<FakePublisher>> publishers;
    PublishingServices services;
    ManualClock clock;
    RecordingNotifications notifications;
    RecordingUrlLauncher browser;
};

}  // namespace orvella::test
