/*
 * Checks TikTok sign-in and token renewal against a fake platform that answers the token path and
 * gives 404 for the rest. Authorizing opens a sign-in URL in the test browser, whose redirect
 * brings back the code that is then exchanged for tokens; refreshing posts straight to the token
 * path. A test sets tokenAnswer before it starts either one, then compares the recorded URL and
 * form fields and the resulting credentials.
 */
#include "infrastructure/publishing/tiktok/tiktok_oauth_authenticator.h"

#include "sign_in_fixture.h"

namespace orvella {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

class TiktokOAuthAuthenticatorTest : public test::SignInFixture {
protected:
    TiktokOAuthAuthenticatorTest() {
        // The handler reads tokenAnswer when a request arrives, so a test may replace the answer
        // after the fixture is built.
        platform.setHandler([this](const RecordedRequest& request) {
            return request.path == "/v2/oauth/token/" ? tokenAnswer : FakeResponse::text(404, "");
        });
    }

    TiktokOAuthAuthenticator authenticator(OAuthClientConfig config) {
        return {http, flow, std::move(config), clock};
    }
    TiktokOAuthAuthenticator authenticator() {
        return authenticator(configFor(PublishTarget::tiktok, "client-key", "client-secret"));
    }

    // A successful answer here still carries an error field, with the value "ok", so the mere
    // presence of that field must not count as a failure.
    FakeResponse tokenAnswer = FakeResponse::json(
        200, R"({"access_token":"act.1","refresh_token":"rft.1","expires_in":86400,)"
             R"("scope":"user.info.basic,video.publish","open_id":"o","error":"ok"})");
};

TEST_F(TiktokOAuthAuthenticatorTest, SignsInWithAClientKeyAndNamesNoAccount) {
    auto signIn = authenticator();
    const auto result = await(signIn.authorize());
    ASSERT_TRUE(result.ok()) << result.message();

    const QUrlQuery query = signInQuery();
    EXPECT_EQ(browser.opened.first().path(), "/v2/auth/authorize/");
    // List comparison depends on order, so both the set of parameters and their sequence are fixed
    // here. The application is identified by client_key, and no client_id may appear.
    EXPECT_EQ(test::itemNames(query),
              (QStringList{"client_key", "redirect_uri", "response_type", "scope", "code_challenge",
                           "code_challenge_method", "state"}));
    EXPECT_EQ(query.queryItemValue("client_key"), "client-key");
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "video.publish");

    const auto tokens = platform.requestsTo("/v2/oauth/token/");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens.front().formNames(),
              (QStringList{"client_key", "client_secret", "code", "code_verifier", "grant_type",
                           "redirect_uri"}));
    // Ties the two steps together: the challenge computed from the verifier in the token form must
    // equal the one the sign-in URL carried.
    EXPECT_EQ(PkcePair::challengeFor(tokens.front().formValue("code_verifier").value_or("")),
              query.queryItemValue("code_challenge"));
    EXPECT_EQ(platform.requests().size(), 1u) << "no account lookup";

    // The scopes come from the token answer, split at the comma, not from the single scope that
    // was requested. The expiry is 86400 seconds ahead, and the account name is a fixed label
    // because no lookup is made.
    EXPECT_EQ(result.value(), (OAuthCredentials{.accessToken = "act.1",
                                                .refreshToken = "rft.1",
                                                .expiresAt = expiryIn(std::chrono::seconds(86400)),
                                                .scopes = {"user.info.basic", "video.publish"},
                                                .accountName = "TikTok account"}));
}

struct TiktokAnswerCase {
    const char* label;
    FakeResponse answer;
    // Doubles as the switch between outcomes: with no value the refresh must succeed, otherwise it
    // must fail as an OAuth exception with exactly this text.
    std::optional<std::string> oauthMessage;  // none: accepted
};

class TiktokTokenAnswerTest : public TiktokOAuthAuthenticatorTest,
                              public ::testing::WithParamInterface<TiktokAnswerCase> {};

TEST_P(TiktokTokenAnswerTest, ReadsTikToksErrors) {
    tokenAnswer = GetParam().answer;
    auto renewer = authenticator();
    const auto result = await(renewer.refresh({.accessToken = "old", .refreshToken = "rft.0"}));
    if (!GetParam().oauthMessage) {
        ASSERT_TRUE(result.ok()) << result.message();
        return;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.isOAuthException());
    EXPECT_EQ(result.message(), *GetParam().oauthMessage);
}

// An error of "ok" or an empty one counts as success. For a real error the description wins over
// the code, so invalid_grant with "Code expired." shows only the description. A 500 reports its
// body text, and a 200 without an access token is still a failure.
INSTANTIATE_TEST_SUITE_P(
    Answers, TiktokTokenAnswerTest,
    ::testing::Values(
        TiktokAnswerCase{"ErrorOk", FakeResponse::json(200, R"({"access_token":"a","error":"ok"})"),
                         std::nullopt},
        TiktokAnswerCase{"EmptyError",
                         FakeResponse::json(200, R"({"access_token":"a","error":""})"),
                         std::nullopt},
        TiktokAnswerCase{"ErrorWithDescription",
                         FakeResponse::json(200, R"({"error":"invalid_grant",)"
                                                 R"("error_description":"Code expired."})"),
                         "TikTok authorization failed: Code expired."},
        TiktokAnswerCase{"ErrorAlone", FakeResponse::json(200, R"({"error":"invalid_request"})"),
                         "TikTok authorization failed: invalid_request"},
        TiktokAnswerCase{"Status", FakeResponse::text(500, "upstream down"),
                         "TikTok token request failed: upstream down"},
        TiktokAnswerCase{"NoAccessToken", FakeResponse::json(200, R"({"refresh_token":"r"})"),
                         "TikTok returned no access token."}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(TiktokOAuthAuthenticatorTest, RefreshKeepsTheOldRefreshTokenScopesAndName) {
    // Only the access token is in this answer, so the other values can come only from the old
    // credentials. With no expires_in, the expiry stays unset.
    tokenAnswer = FakeResponse::json(200, R"({"access_token":"act.2"})");
    auto renewer = authenticator();
    const OAuthCredentials old{.accessToken = "act.1",
                               .refreshToken = "rft.1",
                               .scopes = {"video.publish"},
                               .accountName = "Renamed"};
    const auto result = await(renewer.refresh(old));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), (OAuthCredentials{.accessToken = "act.2",
                                                .refreshToken = "rft.1",
                                                .scopes = {"video.publish"},
                                                .accountName = "Renamed"}));
    const auto requests = platform.requestsTo("/v2/oauth/token/");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().formNames(),
              (QStringList{"client_key", "client_secret", "refresh_token", "grant_type"}));
}

TEST_F(TiktokOAuthAuthenticatorTest, NotConfiguredOrExpiredFailsWithoutAsking) {
    // An empty key and secret make authorize fail before the browser is opened.
    auto unconfigured = authenticator(configFor(PublishTarget::tiktok, "", ""));
    const auto signedIn = await(unconfigured.authorize());
    ASSERT_FALSE(signedIn.ok());
    EXPECT_EQ(signedIn.message(),
              "TikTok is not configured. Provide TIKTOK_CLIENT_KEY and TIKTOK_CLIENT_SECRET via "
              "ORVELLA_OAUTH_DEFINITIONS_FILE.");
    auto renewer = authenticator();
    // These credentials hold no refresh token, so there is nothing to renew with and the user is
    // told to reconnect.
    const auto renewed = await(renewer.refresh({.accessToken = "a"}));
    ASSERT_FALSE(renewed.ok());
    EXPECT_EQ(renewed.message(), "TikTok session expired. Reconnect required.");
    // Covers both attempts above: neither opened a page or sent a request.
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(platform.requests().empty());
}

}  // namespace
}  // namespace orvella
