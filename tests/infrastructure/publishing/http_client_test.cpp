#include "infrastructure/publishing/http/http_client.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include "fake_http_server.h"
#include "infrastructure/publishing/http/form_encoding.h"
#include "support/future_test_support.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

TEST(FormEncodingTest, EncodesLikeAnHtmlForm) {
    EXPECT_EQ(formEncode(
                  {{"scope", "a b"}, {"redirect_uri", "http://127.0.0.1:5/"}, {"x", "-._~*+&=%é"}}),
              "scope=a+b&redirect_uri=http%3A%2F%2F127.0.0.1%3A5%2F&x=-._~%2A%2B%26%3D%25%C3%A9");
    EXPECT_EQ(urlWithQuery("https://host.example/auth?old=1", {{"a", "1 2"}})
                  .toString(QUrl::FullyEncoded),
              "https://host.example/auth?a=1+2");
}

TEST(HttpClientTest, EveryStatusIsAResponseAndNoRedirectIsFollowed) {
    test::FakeHttpServer server([](const test::RecordedRequest& request) {
        if (request.path == "/moved") {
            return FakeResponse{308, {{"Location", "/elsewhere"}, {"Range", "bytes=0-9"}}, {}};
        }
        return FakeResponse{
            503, {{"Content-Type", "text/plain; charset=iso-8859-1"}}, QByteArray("caf\xE9")};
    });
    HttpClient client;
    const HttpResult moved =
        test::awaitResult(client.send({.url = QUrl(server.base() + "/moved")}));
    ASSERT_TRUE(moved.ok()) << moved.message();
    EXPECT_EQ(moved->status, 308);
    EXPECT_EQ(moved->header("RANGE"), "bytes=0-9");
    EXPECT_TRUE(server.requestsTo("/elsewhere").empty());

    const HttpResult failed = test::awaitResult(client.send({.url = QUrl(server.base() + "/x")}));
    ASSERT_TRUE(failed.ok());
    EXPECT_EQ(failed->status, 503);
    EXPECT_FALSE(failed->isSuccess());
    EXPECT_EQ(failed->text(), QString::fromUtf8("café")) << "decoded with the named charset";
}

TEST(HttpClientTest, TransportErrorsNeverShowTheQuery) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    test::FakeHttpServer dropping(
        [](const test::RecordedRequest&) { return FakeResponse::dropped(); });
    HttpClient client;
    for (const QString& base : {QString("http://127.0.0.1:%1").arg(port), dropping.base()}) {
        const QUrl url(base + "/me?fields=id&access_token=IGsecretToken123");
        const HttpResult result = test::awaitResult(client.send({.url = url}));
        ASSERT_FALSE(result.ok());
        EXPECT_FALSE(result.message().empty());
        EXPECT_EQ(result.message().find("IGsecretToken123"), std::string::npos) << result.message();
    }
}

TEST(HttpClientTest, AStalledAnswerFailsAfterTheStallLimit) {
    test::FakeHttpServer slow([](const test::RecordedRequest&) {
        FakeResponse answer = FakeResponse::text(200, "late");
        answer.delay = 2s;
        return answer;
    });
    HttpClient client(200ms);
    const HttpResult result = test::awaitResult(client.send({.url = QUrl(slow.base() + "/")}));
    EXPECT_FALSE(result.ok());
}

TEST(HttpClientTest, DestroyingTheOwnerAbortsTheRequest) {
    test::FakeHttpServer slow([](const test::RecordedRequest&) {
        FakeResponse answer = FakeResponse::text(200, "late");
        answer.delay = 500ms;
        return answer;
    });
    HttpClient client;
    auto owner = std::make_unique<QObject>();
    const QFuture<HttpResult> pending = client.send({.url = QUrl(slow.base() + "/")}, owner.get());
    ASSERT_TRUE(test::waitUntil([&] { return !slow.requests().empty(); }));
    owner.reset();
    EXPECT_TRUE(test::awaitFuture(pending, 5s));
    EXPECT_TRUE(pending.isCanceled());
}

TEST(HttpClientTest, AbortingTheRequestsOfAnOwnerEndsThemAtOnce) {
    test::FakeHttpServer slow([](const test::RecordedRequest&) {
        FakeResponse answer = FakeResponse::text(200, "late");
        answer.delay = 500ms;
        return answer;
    });
    HttpClient client;
    QObject owner;
    const QFuture<HttpResult> pending = client.send({.url = QUrl(slow.base() + "/")}, &owner);
    const QFuture<HttpResult> unowned = client.send({.url = QUrl(slow.base() + "/")});
    ASSERT_TRUE(test::waitUntil([&] { return slow.requests().size() == 2; }));
    HttpClient::abortRequestsOf(owner);
    ASSERT_TRUE(pending.isFinished()) << "within the call, not when the answer comes";
    EXPECT_FALSE(pending.result().ok());
    EXPECT_FALSE(unowned.isFinished()) << "another owner's request goes on";
    ASSERT_TRUE(test::awaitFuture(unowned, 5s));
    EXPECT_EQ(unowned.result().value().body, "late");
}

TEST(HttpClientTest, UploadsGoOverHttpsOrToTheLoopbackStandIn) {
    struct Case {
        const char* url;
        const char* apiBase;
        bool allowed;
    };
    const Case cases[] = {
        {"https://upload.example/session?id=1", "https://api.example", true},
        {"https://upload.example/session?id=1", "http://127.0.0.1:5000", true},
        {"http://127.0.0.1:5000/upload/session-1", "http://127.0.0.1:5000", true},
        // Plain http anywhere else, even on this machine, could hand the
        // token and the video to another program.
        {"http://upload.example/session", "https://api.example", false},
        {"http://127.0.0.1:5000/upload/session-1", "https://api.example", false},
        {"http://127.0.0.1:6000/upload/session-1", "http://127.0.0.1:5000", false},
        {"http://localhost:5000/upload/session-1", "http://127.0.0.1:5000", false},
        {"https://user:secret@upload.example/session", "https://api.example", false},
        {"file:///home/ana/.bashrc", "https://api.example", false},
        {"ftp://host/x", "https://api.example", false},
        {"/relative", "https://api.example", false},
        {"", "https://api.example", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUploadUrl(QUrl(c.url), c.apiBase), c.allowed) << c.url << " at " << c.apiBase;
    }
}

}  // namespace
}  // namespace orvella
