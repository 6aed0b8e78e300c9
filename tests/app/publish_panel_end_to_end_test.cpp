// A publish from the panel as the studio makes it: a fresh registry pointed
// at a stand-in Google on the loopback, the browser sign-in, the upload, and
// the link of the published video in the destination's progress row.

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/studio_publishing.h"
#include "presentation/shared/elided_label.h"
#include "support/qt_printers.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"
#include "test_browser.h"
#include "testing/fixed_environment.h"
#include "testing/in_memory_key_value_store.h"
#include "testing/manual_clock.h"
#include "youtube_stand_in.h"

namespace orvella {
namespace {

using test::RecordedRequest;

TEST(PublishPanelEndToEndTest, PublishesToYouTubeAndShowsTheLink) {
    test::FakeHttpServer google;
    google.setHandler([&google](const RecordedRequest& request) {
        return test::youtubeStandIn(google, request);
    });
    QTemporaryDir folder;
    const QString video = folder.filePath("Final cut.mp4");
    {
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'v'));
    }
    FixedEnvironment environment({{"ORVELLA_PUBLISHING_ENDPOINT", google.base()}}, folder.path());
    InMemoryKeyValueStore keychain;
    test::TestBrowser browser;
    browser.redirect = test::TestBrowser::approving("e2e-code");
    ManualClock clock(std::chrono::system_clock::now());
    StudioPublishing publishing(
        keychain, browser, environment, clock,
        OAuthBuildSettings{{{"YOUTUBE_CLIENT_ID", "id"}, {"YOUTUBE_CLIENT_SECRET", "secret"}}});

    std::unique_ptr<PublishPanel> panel(publishing.panelMaker()(video, "Final cut", nullptr));
    panel->resize(520, 900);
    panel->show();
    auto* publish = panel->findChild<QPushButton*>("publishButton");
    ASSERT_TRUE(test::waitUntil([&] { return publish->isEnabled(); }));
    publish->click();

    auto* link = panel->findChild<QPushButton*>("progressLink_youtubeShort");
    ASSERT_TRUE(test::waitUntil([&] { return link->isVisibleTo(panel.get()); }, 30000))
        << panel->findChild<QLabel*>("progressMessage_youtubeShort")->text().toStdString();
    const QString published = google.base() + "/shorts/e2eVideo";
    EXPECT_EQ(link->findChild<ElidedLabel*>()->fullText(), published);
    EXPECT_EQ(panel->findChild<QLabel*>("progressStatus_youtubeShort")->text(), "completed");
    EXPECT_EQ(google.requestsTo("/session").front().header("authorization"), "Bearer ya29.e2e");
    EXPECT_EQ(browser.opened.size(), 1) << "the sign-in";
    ASSERT_TRUE(test::waitUntil([&] { return !panel->state().isPublishing(); }));
    auto* line = panel->findChild<QLabel*>("connectionLine_youtubeShort");
    EXPECT_TRUE(test::waitUntil([&] { return line->text() == "Connected"; }))
        << "the account signed in during the publish";

    browser.redirect = {};  // a plain page this time
    link->click();
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened.back(), QUrl(published));
}

}  // namespace
}  // namespace orvella
