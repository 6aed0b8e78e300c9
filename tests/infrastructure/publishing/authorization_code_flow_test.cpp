/*
 * Checks the PKCE values and then whole sign-ins, with a TestBrowser in the place of the user's
 * browser. signIn() gives the flow a callback that builds the authorization URL; the browser
 * records the URL it is asked to open, and its redirect function turns that URL's query into the
 * query sent back to the local server. The tests compare the result with what the opened URL
 * contained, and check that the port is closed or free afterwards.
 */
#include "infrastructure/publishing/oauth/authorization_code_flow.h"

#include <set>

#include <QTcpServer>

#include <gtest/gtest.h>

#include "infrastructure/publishing/http/form_encoding.h"
#include "infrastructure/publishing/oauth/pkce_pair.h"
#include "support/future_test_support.h"
#include "support/qt_printers.h"
#include "test_browser.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

// Repeats the generation 200 times, so that the verifiers can be compared with each other and
// their characters counted. 200 verifiers of 64 characters make 12,800 draws, about 194 for each
// of the 66 allowed characters, so a missing one points to a faulty choice of characters and not
// to chance.
TEST(PkcePairTest, VerifierChallengeAndStateHaveTheirShapes) {
    const QString unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::set<QString> verifiers;
    std::set<QChar> seen;
    for (int i = 0; i < 200; ++i) {
        const PkcePair pair = PkcePair::generate();
        ASSERT_EQ(pair.verifier.size(), 64);
        for (const QChar c : pair.verifier) {
            ASSERT_TRUE(unreserved.contains(c)) << pair.verifier.toStdString();
            seen.insert(c);
        }
        // A SHA-256 hash has 32 bytes, which base64 writes as 44 characters with one "=" at the
        // end; without that padding 43 remain.
        EXPECT_EQ(pair.challenge.size(), 43);
        EXPECT_FALSE(pair.challenge.contains('='));
        EXPECT_EQ(pair.challenge, PkcePair::challengeFor(pair.verifier));
        verifiers.insert(pair.verifier);

        const QString state = generateOAuthState();
        EXPECT_EQ(state.size(), 32);
        EXPECT_FALSE(state.contains('=') || state.contains('+') || state.contains('/'));
    }
    EXPECT_EQ(verifiers.size(), 200u);
    EXPECT_EQ(seen.size(), 66u) << "12,800 draws reach every one of the 66 characters";
}

TEST(PkcePairTest, ChallengeIsTheS256OfTheVerifier) {
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(PkcePair::challengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

class AuthorizationCodeFlowTest : public ::testing::Test {
protected:
    // Port 0 leaves the choice of a free port to the system; a test passes a number to ask for a
    // fixed one.
    QFuture<AuthResult<AuthorizationCodeResult>> signIn(quint16 port = 0) {
        return flow.obtainCode(
            [this](const QString& redirectUri, const QString& challenge, const QString& state) {
                // Counts the URLs built, so a test can tell whether the flow got as far as the
                // browser step.
                ++built;
                return urlWithQuery("https://accounts.example/auth", {{"redirect_uri", redirectUri},
                                                                      {"code_challenge", challenge},
                                                                      {"state", state}});
            },
            port);
    }

    test::TestBrowser browser;
    // The flow is built from the browser, so the browser has to be declared first; it also
    // outlives the flow that way.
    AuthorizationCodeFlow flow{browser, {.waitLimit = 10s}};
    int built = 0;
};

TEST_F(AuthorizationCodeFlowTest, ReturnsTheCodeWithTheRedirectAndTheVerifier) {
    browser.redirect = test::TestBrowser::approving("the-code");
    const auto result = test::awaitResult(signIn());
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(built, 1);
    const QUrlQuery shown(browser.opened.first());
    EXPECT_EQ(result->code, "the-code");
    // The redirect address travels percent-encoded inside the URL, so it is fully decoded before
    // the comparison.
    EXPECT_EQ(result->redirectUri, shown.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    // The URL shows the challenge and not the verifier; hashing the returned verifier again proves
    // that the two belong together.
    EXPECT_EQ(PkcePair::challengeFor(result->codeVerifier), shown.queryItemValue("code_challenge"));
    ASSERT_EQ(browser.pages.size(), 1);
    EXPECT_TRUE(test::awaitResult(browser.pages.first()).body.contains("Authorization complete."))
        << "the browser got its page before the server closed";

    const QUrl redirect(result->redirectUri);
    // Status 0 stands for a visit that got no HTTP answer.
    EXPECT_EQ(test::awaitResult(test::visit(redirect)).status(), 0)
        << "the server is closed once the code is in";
}

struct BrowserCase {
    const char* label;
    // Builds the redirect's query from the state in the opened URL. Both cases send that state
    // back unchanged, so the failure comes from the error or the absent code and not from a wrong
    // state.
    std::function<QString(const QString& state)> query;
    const char* message;
};

class AuthorizationCodeFlowOutcomeTest : public AuthorizationCodeFlowTest,
                                         public ::testing::WithParamInterface<BrowserCase> {};

TEST_P(AuthorizationCodeFlowOutcomeTest, FailsWithTheRedirectsProblem) {
    browser.redirect = [](const QUrlQuery& signIn) -> std::optional<QString> {
        return GetParam().query(signIn.queryItemValue("state"));
    };
    const auto result = test::awaitResult(signIn());
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.isOAuthException());
    EXPECT_EQ(result.message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Redirects, AuthorizationCodeFlowOutcomeTest,
    ::testing::Values(BrowserCase{"Denied",
                                  [](const QString& state) {
                                      return "error=access_denied&state=" + state;
                                  },
                                  "Authorization denied: access_denied"},
                      BrowserCase{"NoCode", [](const QString& state) { return "state=" + state; },
                                  "Authorization response had no code."}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AuthorizationCodeFlowTest, ABrowserThatWillNotOpenFailsAndFreesThePort) {
    browser.opens = false;
    const auto result = test::awaitResult(signIn());
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.isOAuthException());
    EXPECT_EQ(result.message(), "Could not open the browser for authorization.");
    const QUrl shown(
        QUrlQuery(browser.opened.first()).queryItemValue("redirect_uri", QUrl::FullyDecoded));
    QTcpServer again;
    // Listening on the same port fails while another server still holds it, so success shows that
    // the flow let go of it.
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, quint16(shown.port())))
        << "the sign-in's port is free again";
}

TEST_F(AuthorizationCodeFlowTest, ATakenFixedPortFailsWithTheSocketErrorBeforeTheBrowser) {
    // Holding a port the system picked makes sure that the fixed port is taken, whatever else runs
    // on the machine.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const auto result = test::awaitResult(signIn(holder.serverPort()));
    ASSERT_FALSE(result.ok());
    EXPECT_FALSE(result.isOAuthException());
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(built, 0);
}

TEST_F(AuthorizationCodeFlowTest, TwoSignInsRunSideBySide) {
    browser.redirect = test::TestBrowser::approving("same-code");
    const auto first = signIn();
    // Started before the first is awaited, so both are under way together. The browser gives both
    // the same code, which leaves the redirect address and the verifier to tell them apart.
    const auto second = signIn();
    const auto a = test::awaitResult(first);
    const auto b = test::awaitResult(second);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NE(a->redirectUri, b->redirectUri);
    EXPECT_NE(a->codeVerifier, b->codeVerifier);
}

}  // namespace
}  // namespace orvella
