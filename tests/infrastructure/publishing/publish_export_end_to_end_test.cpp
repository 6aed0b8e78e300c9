/*
 * Publishes one video to two destinations through the real registry, with a local HTTP server
 * standing in for Google. YouTube's path goes through the browser sign-in, the token exchange, the
 * channel lookup and an upload session, each served by a route below. Instagram's path needs no
 * sign-in and uses only the fake clipboard and revealer. Both report into one recorded stream,
 * which the test splits by target.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/publishing/publish_export.h"
#include "fake_http_server.h"
#include "infrastructure/publishing/publishing_registry.h"
#include "platform_fakes.h"
#include "support/future_test_support.h"
#include "support/job_recorder.h"
#include "test_browser.h"
#include "testing/in_memory_key_value_store.h"

namespace orvella {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

// A publish to YouTube and Instagram with nothing stored, through the real
// registry: the browser sign-in against a stand-in Google, the upload against
// a stand-in upload service, and the hand-off with a clipboard that refuses.
TEST(PublishExportEndToEndTest, YoutubeSignsInAndUploadsWhileInstagramHandsOff) {
    // The handler refers to the server it is being passed to. That works because it runs only when
    // a request arrives, after construction has finished, and the upload route needs the server's
    // own address.
    test::FakeHttpServer google([&google](const RecordedRequest& request) {
        if (request.path == "/token") {
            return FakeResponse::json(
                200, R"({"access_token":"ya29.e2e","refresh_token":"1//e2e","expires_in":3599})");
        }
        if (request.path == "/youtube/v3/channels") {
            return FakeResponse::json(200, R"({"items":[{"snippet":{"title":"Pier Films"}}]})");
        }
        if (request.path == "/upload/youtube/v3/videos") {
            // The upload starts with an empty reply whose Location header points back at this
            // server, so the video itself is sent to /session.
            return FakeResponse{200, {{"Location", (google.base() + "/session").toLatin1()}}, {}};
        }
        if (request.path == "/session") {
            return FakeResponse::json(200, R"({"id":"e2eVideo"})");
        }
        return FakeResponse::text(404, "");
    });
    // Doubles as the folder the registry searches for a local client file. There is none, so
    // YouTube's client comes from the build settings below.
    QTemporaryDir folder;
    const QString video = folder.filePath("final cut.mp4");
    {
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'v'));
    }

    // Starts empty, which is what forces the YouTube publish to sign in first.
    InMemoryKeyValueStore keychain;
    test::TestBrowser browser;
    browser.redirect = test::TestBrowser::approving("e2e-code");
    test::FakeClipboard clipboard;
    // Makes the Instagram hand-off finish without its caption, which the final message has to
    // reflect.
    clipboard.works = false;
    test::FakeRevealer revealer;
    SystemClock clock;
    const PublishingPlatform platform{
        keychain,
        browser,
        clipboard,
        revealer,
        clock,
        folder.path(),
        PublishingEndpoints::allAt(google.base()),
        {{{"YOUTUBE_CLIENT_ID", "id"}, {"YOUTUBE_CLIENT_SECRET", "secret"}}},
        {.waitLimit = std::chrono::seconds(20)}};

    PublishExport publish(PublishingRegistry(platform), clock);
    const PublishMetadata metadata{.title = "Final cut", .hashtags = {"pier"}};
    const test::PublishRecord stream = test::recordToEnd(
        publish.call({{video.toStdString(), PublishTarget::youtubeShort, metadata},
                      {video.toStdString(), PublishTarget::instagramReel, metadata}}));
    ASSERT_TRUE(stream.ended());

    // Authorizing comes first because no stored credentials were found.
    EXPECT_EQ(stream.statusesFor(PublishTarget::youtubeShort).front(),
              PublishJobStatus::authorizing);
    const PublishProgress published = stream.eventsFor(PublishTarget::youtubeShort).back();
    EXPECT_EQ(published.status, PublishJobStatus::completed) << published.message;
    // The link joins the endpoint base with the id returned by /session.
    EXPECT_EQ(published.url, google.base().toStdString() + "/shorts/e2eVideo");
    // Shows that the token from the /token reply was carried through to the upload.
    EXPECT_EQ(google.requestsTo("/session").front().header("authorization"), "Bearer ya29.e2e");
    // The account name comes from the channel lookup and is stored with the credentials.
    EXPECT_TRUE(
        keychain.peek("oauth_youtube").value_or("").contains("\"accountName\":\"Pier Films\""));

    const PublishProgress handedOff = stream.eventsFor(PublishTarget::instagramReel).back();
    EXPECT_EQ(handedOff.status, PublishJobStatus::completed);
    EXPECT_EQ(handedOff.message.find("caption is on your clipboard"), std::string::npos)
        << handedOff.message;
    EXPECT_EQ(revealer.revealed, QStringList{video});
    EXPECT_EQ(browser.opened.size(), 1) << "one sign-in, for YouTube only";
}

}  // namespace
}  // namespace orvella
