/*
 * Drives LoopbackRedirectServer over real local connections, as a browser and as misbehaving
 * clients would. A test first calls waitForCode with the expected state, then sends a request, and
 * checks both the page returned and the future that carries the code. The future settles on the
 * first request to the root path that has the right state, or fails when the wait limit passes.
 * Stray, malformed, late and idle clients must not disturb it. Further tests cover the port, the
 * time limits and closing.
 */
#include "infrastructure/publishing/oauth/loopback_redirect_server.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "support/future_test_support.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"
#include "test_browser.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

// Passed to waitForCode and spelled out again in the query strings below, so the two must be
// changed together.
constexpr const char* kState = "expected-state-value";

class LoopbackRedirectServerTest : public ::testing::Test {
protected:
    // Tests that shorten a limit call this a second time, because limits are handed over only in
    // start(). The new server then replaces the one already held. Port 0 lets the system pick a
    // free port, so tests don't collide on a fixed one.
    void SetUp() override {
        auto started = LoopbackRedirectServer::start(0, limits);
        ASSERT_TRUE(started.ok()) << started.message();
        server = std::move(started).value();
    }

    // Builds on the server's own redirect URI, so the address follows whichever port was assigned.
    // The query is expected to be percent-encoded already.
    QUrl redirect(const QString& query) const {
        QUrl url(server->redirectUri());
        url.setQuery(query);
        return url;
    }

    test::BrowserPage page(const QUrl& url) { return test::awaitResult(test::visit(url)); }

    // The 30 s wait is long enough not to interfere with ordinary tests. The read limit is how
    // long a connected client may take to send its request.
    LoopbackRedirectServer::Limits limits{.waitLimit = 30s, .readLimit = 2s};
    std::unique_ptr<LoopbackRedirectServer> server;
};

TEST_F(LoopbackRedirectServerTest, ListensOnLoopbackAndNamesItsRedirectUri) {
    EXPECT_GT(server->port(), 0);
    EXPECT_EQ(server->redirectUri(), QString("http://127.0.0.1:%1/").arg(server->port()));
}

// One redirect and its two outcomes: what the waiting sign-in receives and what the browser
// displays. They are separate because the browser's text is HTML-escaped while the sign-in's is
// raw.
struct RedirectCase {
    const char* label;
    const char* query;
    bool succeeds;
    const char* result;  // the code, or the failure
    const char* shown;   // the browser's message
};

class LoopbackRedirectOutcomeTest : public LoopbackRedirectServerTest,
                                    public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(LoopbackRedirectOutcomeTest, AnswersTheBrowserAndSettlesOnce) {
    const RedirectCase& c = GetParam();
    // The wait must be started before the browser calls, since it supplies the state that the
    // request is matched against.
    const QFuture<AuthResult<QString>> code = server->waitForCode(kState);
    const test::BrowserPage answer = page(redirect(c.query));
    EXPECT_EQ(answer.status(), 200);
    EXPECT_TRUE(answer.head.contains("Content-Type: text/html; charset=utf-8"))
        << answer.head.toStdString();
    // Matching from the tag's closing bracket to the end of the paragraph pins the whole message,
    // so extra words before or after it fail the test.
    EXPECT_TRUE(answer.body.contains(QByteArray(">") + c.shown + "</p>"))
        << answer.body.toStdString();

    const AuthResult<QString> result = test::awaitResult(code);
    ASSERT_EQ(result.ok(), c.succeeds);
    if (c.succeeds) {
        EXPECT_EQ(result.value(), c.result);
    } else {
        EXPECT_TRUE(result.isOAuthException());
        EXPECT_EQ(result.message(), c.result);
    }
}

// The code arrives percent-decoded: 4%2F0Ab-x_y becomes 4/0Ab-x_y. An error wins over a code in
// the same query, and an empty code counts as none. In the escaping case the failure keeps
// <script> as it is, while the page shows &lt;script&gt;. The labels become test names, so they
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Redirects, LoopbackRedirectOutcomeTest,
    ::testing::Values(
        RedirectCase{"Approved", "code=4%2F0Ab-x_y&state=expected-state-value", true, "4/0Ab-x_y",
                     "Authorization complete. You can close this tab and return to Orvella."},
        RedirectCase{"DeniedEvenWithACode",
                     "error=access_denied&code=abc&state=expected-state-value", false,
                     "Authorization denied: access_denied",
                     "Authorization failed: access_denied. You can close this tab and try again "
                     "in Orvella."},
        RedirectCase{"NoCode", "state=expected-state-value", false,
                     "Authorization response had no code.",
                     "Authorization failed. You can close this tab and try again in Orvella."},
        RedirectCase{"EmptyCode", "code=&state=expected-state-value", false,
                     "Authorization response had no code.",
                     "Authorization failed. You can close this tab and try again in Orvella."},
        RedirectCase{"ErrorIsEscaped",
                     "error=%3Cscript%3Ealert(1)%3C%2Fscript%3E%26&state=expected-state-value",
                     false, "Authorization denied: <script>alert(1)</script>&",
                     "Authorization failed: &lt;script&gt;alert(1)&lt;/script&gt;&amp;. You can "
                     "close this tab and try again in Orvella."}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(LoopbackRedirectServerTest, ThePageIsTheStudiosSmallDocument) {
    server->waitForCode(kState);
    const QByteArray body = page(redirect("code=a&state=expected-state-value")).body;
    for (const char* part :
         {"<!doctype html>", "<meta charset=\"utf-8\">", "<title>Orvella</title>",
          "font-family: sans-serif", "background: #080808", "color: #e8e8e8", "display: flex",
          "align-items: center", "justify-content: center", "height: 100vh", "margin: 0",
          "max-width: 28rem", "text-align: center"}) {
        EXPECT_TRUE(body.contains(part)) << part;
    }
}

// Any program on the machine can reach the port: a request without this
// sign-in's state gets the failure page and leaves the wait to the real
// redirect.
TEST_F(LoopbackRedirectServerTest, ARequestWithoutTheStateChangesNothing) {
    const QFuture<AuthResult<QString>> code = server->waitForCode(kState);
    // The first stray differs from the real state in its last letter only, and the last one sends
    // an empty state. An error without the state must be ignored too, or a stray request could end
    // the sign-in.
    for (const char* stray : {"code=abc&state=expected-state-valuf", "code=abc",
                              "error=access_denied", "error=access_denied&state="}) {
        const test::BrowserPage answer = page(redirect(stray));
        EXPECT_EQ(answer.status(), 200) << stray;
        EXPECT_TRUE(answer.body.contains("Authorization failed")) << stray;
    }
    // Lets queued work run first, so that a settlement still on its way would be noticed by the
    // check below.
    test::drainEvents();
    EXPECT_FALSE(code.isFinished()) << "a stray request settled the sign-in";

    page(redirect("code=real&state=expected-state-value"));
    const AuthResult<QString> result = test::awaitResult(code);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(result.value(), "real");
}

TEST_F(LoopbackRedirectServerTest, ALaterRequestGetsAPageButChangesNothing) {
    const QFuture<AuthResult<QString>> code = server->waitForCode(kState);
    EXPECT_EQ(page(redirect("code=first&state=expected-state-value")).status(), 200);
    // The page reflects this request's own error, although the sign-in has already succeeded with
    // "first".
    const test::BrowserPage second = page(redirect("error=late&state=expected-state-value"));
    EXPECT_EQ(second.status(), 200);
    EXPECT_TRUE(second.body.contains("Authorization failed: late."));
    const AuthResult<QString> result = test::awaitResult(code);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), "first");
}

TEST_F(LoopbackRedirectServerTest, JunkIsAnsweredAndChangesNothing) {
    const QFuture<AuthResult<QString>> code = server->waitForCode(kState);
    const quint16 port = server->port();
    struct Junk {
        const char* label;
        QByteArray raw;
        int status;
    };
    // Carries a valid code and state, so it would settle the wait if the oversized header, 64 KiB
    // of filler, were not refused first.
    const QByteArray huge = "GET /?code=x&state=expected-state-value HTTP/1.1\r\nX-Filler: " +
                            QByteArray(64 * 1024, 'a') + "\r\n\r\n";
    // A request line without its three parts gets 400, a path other than the root gets 404 even
    // with a valid code and state, and headers that are too large get 431.
    for (const Junk& junk :
         {Junk{"no request line", "\r\n\r\n", 400},
          Junk{"garbage", "\x16\x03\x01hello\r\n\r\n", 400},
          Junk{"two words", "GET /\r\n\r\n", 400},
          Junk{"other path", "GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n", 404},
          Junk{"other path with a code",
               "GET /callback?code=x&state=expected-state-value HTTP/1.1\r\n\r\n", 404},
          Junk{"huge headers", huge, 431}}) {
        const test::BrowserPage answer = test::awaitResult(test::sendRaw(port, junk.raw));
        EXPECT_EQ(answer.status(), junk.status) << junk.label;
    }
    EXPECT_FALSE(code.isFinished()) << "nothing settled the wait";

    page(redirect("code=real&state=expected-state-value"));
    EXPECT_EQ(test::awaitResult(code).value(), "real");
}

TEST_F(LoopbackRedirectServerTest, ASilentClientIsCutAfterTheReadLimit) {
    // The running server already has its limits, so the shorter one takes effect only through the
    // second SetUp().
    limits.readLimit = 200ms;
    SetUp();
    server->waitForCode(kState);
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(silent.waitForConnected(5000));
    // The request line is never finished, so the server keeps waiting for more until the read
    // limit cuts the connection.
    silent.write("GET /?code=slow");
    EXPECT_TRUE(
        test::waitUntil([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 5000));
}

TEST_F(LoopbackRedirectServerTest, ManyIdleConnectionsDoNotStopTheRedirect) {
    const QFuture<AuthResult<QString>> code = server->waitForCode(kState);
    // Holding the sockets here keeps all 40 connections open on the client side until the test
    // ends, so it is the server that has to drop them.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, server->port());
    }
    // Gives the server a chance to take in the idle connections before the browser's request joins
    // them.
    QCoreApplication::processEvents();
    // Connections beyond the limit are refused; once the idle ones are cut
    // after the read limit, the browser's request gets through.
    const QFuture<test::BrowserPage> answer =
        test::visit(redirect("code=through&state=expected-state-value"));
    // Ten seconds leaves ample room for the 2 s read limit to free the places held by idle
    // clients.
    EXPECT_EQ(test::awaitResult(answer, 10s).status(), 200);
    EXPECT_EQ(test::awaitResult(code).value(), "through");
}

TEST_F(LoopbackRedirectServerTest, GivesUpAfterTheWaitLimit) {
    // Nobody visits the redirect URI in this test, so the shortened limit is what ends the wait,
    // as an OAuth failure.
    limits.waitLimit = 100ms;
    SetUp();
    const AuthResult<QString> result = test::awaitResult(server->waitForCode(kState));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.isOAuthException());
    EXPECT_EQ(result.message(), "Timed out waiting for authorization.");
}

TEST_F(LoopbackRedirectServerTest, APortInUseIsTheSocketError) {
    // Keeps its port occupied for the whole test, so start() has to report the failed listen as a
    // result with a message.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const auto second = LoopbackRedirectServer::start(holder.serverPort(), limits);
    ASSERT_FALSE(second.ok());
    EXPECT_FALSE(second.message().empty());
}

TEST_F(LoopbackRedirectServerTest, ClosingRefusesFurtherConnections) {
    server->waitForCode(kState);
    // Read before close(), while the server is still listening on it.
    const quint16 port = server->port();
    server->close();
    const test::BrowserPage answer =
        test::awaitResult(test::sendRaw(port, "GET / HTTP/1.1\r\n\r\n"));
    // Status 0 is how the test client reports that no HTTP response came back.
    EXPECT_EQ(answer.status(), 0) << "no server answered";
}

}  // namespace
}  // namespace orvella
