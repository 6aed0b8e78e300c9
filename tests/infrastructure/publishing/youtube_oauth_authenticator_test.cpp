/*
 * Runs the sign-in and refresh of YoutubeOAuthAuthenticator against a local HTTP platform whose
 * answers each test picks. The handler installed by the fixture routes by path and reads
 * tokenAnswer and channelsAnswer when a request arrives, so a test has to set them before it
 * starts the call. A sign-in goes from the browser to the token exchange and then to the channel
 * lookup, and the tests read both the result and the recorded requests. Failures come back as
 * results carrying a message and a flag for OAuth errors.
 */
#include "infrastructure/publishing/youtube/youtube_oauth_authenticator.h"

#include "sign_in_fixture.h"

namespace orvella {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

class YoutubeOAuthAuthenticatorTest : public test::SignInFixture {
protected:
    YoutubeOAuthAuthenticatorTest() {
        // Capturing this rather than the answers lets a test replace an answer after construction,
        // since the members are copied out per request.
        platform.setHandler([this](const RecordedRequest& request) {
            if (request.path == "/token") {
                return tokenAnswer;
            }
            if (request.path == "/youtube/v3/channels") {
                return channelsAnswer;
            }
            // A request to an unexpected path gets a 404, so a wrong endpoint shows up as a failed
            // or nameless sign-in.
            return FakeResponse::text(404, "");
        });
    }

    YoutubeOAuthAuthenticator authenticator(OAuthClientConfig config) {
        return {http, flow, std::move(config), platform.base(), clock};
    }
    YoutubeOAuthAuthenticator authenticator() {
        return authenticator(configFor(PublishTarget::youtubeShort));
    }

    // The lifetime has a fraction and the scopes share one string, so the sign-in test covers both
    // conversions: 3599.9 becomes 3599 seconds, and "scope.one scope.two" becomes two entries.
    FakeResponse tokenAnswer = FakeResponse::json(
        200, R"({"access_token":"ya29.new","refresh_token":"1//refresh","expires_in":3599.9,)"
             R"("scope":"scope.one scope.two","token_type":"Bearer"})");
    // Two channels are listed so that a test can tell that the first title is taken.
    FakeResponse channelsAnswer = FakeResponse::json(
        200, R"({"items":[{"snippet":{"title":"Sunset Studio"}},{"snippet":{"title":"Other"}}]})");
};

TEST_F(YoutubeOAuthAuthenticatorTest, SignsInThroughTheBrowserAndNamesTheChannel) {
    auto signIn = authenticator();
    const auto result = await(signIn.authorize());
    ASSERT_TRUE(result.ok()) << result.message();

    const QUrlQuery query = signInQuery();
    EXPECT_EQ(browser.opened.first().path(), "/o/oauth2/v2/auth");
    // The lists are compared whole, so an extra, missing or reordered parameter fails here.
    EXPECT_EQ(test::itemNames(query),
              (QStringList{"client_id", "redirect_uri", "response_type", "scope", "code_challenge",
                           "code_challenge_method", "access_type", "prompt", "state"}));
    EXPECT_EQ(query.queryItemValue("client_id"), "client-id");
    EXPECT_EQ(query.queryItemValue("response_type"), "code");
    // Checked on the encoded address because QUrlQuery leaves a plus sign as it is and does not
    // turn it into a space.
    EXPECT_TRUE(browser.opened.first()
                    .toString(QUrl::FullyEncoded)
                    .contains("scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fyoutube.upload+"
                              "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fyoutube.readonly"))
        << "scopes joined by one space, written as +";
    EXPECT_EQ(query.queryItemValue("code_challenge_method"), "S256");
    EXPECT_EQ(query.queryItemValue("access_type"), "offline");
    EXPECT_EQ(query.queryItemValue("prompt"), "consent");
    // Decoded here so that it can be compared below with the form value of the token request. The
    // port is not pinned, only the loopback host before it.
    const QString redirectUri = query.queryItemValue("redirect_uri", QUrl::FullyDecoded);
    EXPECT_TRUE(redirectUri.startsWith("http://127.0.0.1:")) << redirectUri.toStdString();

    const auto tokens = platform.requestsTo("/token");
    ASSERT_EQ(tokens.size(), 1u);
    const RecordedRequest& exchange = tokens.front();
    EXPECT_EQ(exchange.method, "POST");
    EXPECT_EQ(exchange.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(exchange.formNames(), (QStringList{"client_id", "client_secret", "code",
                                                 "code_verifier", "grant_type", "redirect_uri"}));
    EXPECT_EQ(exchange.formValue("client_secret"), "client-secret");
    EXPECT_EQ(exchange.formValue("code"), "code-123");
    EXPECT_EQ(exchange.formValue("grant_type"), "authorization_code");
    // OAuth requires the exchange to repeat the redirect address of the authorization request, so
    // both must come from the same attempt.
    EXPECT_EQ(exchange.formValue("redirect_uri"), redirectUri);
    // Hashes the verifier again and compares it with what the browser was given. A missing
    // verifier becomes an empty string, which makes the comparison fail instead of throwing.
    EXPECT_EQ(PkcePair::challengeFor(exchange.formValue("code_verifier").value_or("")),
              query.queryItemValue("code_challenge"))
        << "the verifier sent belongs to the challenge shown";

    const auto channels = platform.requestsTo("/youtube/v3/channels");
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels.front().method, "GET");
    EXPECT_EQ(channels.front().query, "part=snippet&mine=true");
    // The lookup must carry the token that the exchange has just returned.
    EXPECT_EQ(channels.front().header("authorization"), "Bearer ya29.new");

    const OAuthCredentials& credentials = result.value();
    EXPECT_EQ(credentials.accessToken, "ya29.new");
    EXPECT_EQ(credentials.refreshToken, "1//refresh");
    // The fraction of 3599.9 is dropped, not rounded up to 3600, so the expiry never lies later
    // than what was granted.
    EXPECT_EQ(credentials.expiresAt, expiryIn(std::chrono::seconds(3599)));
    // These are the scopes from the token answer, not the two that the browser address asked for.
    EXPECT_EQ(credentials.scopes, (std::vector<std::string>{"scope.one", "scope.two"}));
    EXPECT_EQ(credentials.accountName, "Sunset Studio");
}

TEST_F(YoutubeOAuthAuthenticatorTest, AChannelThatCannotBeReadLeavesTheNameAbsent) {
    // The lookup is optional: a refusal, a body that is not JSON, an empty or absent list, a title
    // that is a number and a dropped connection must each leave the sign-in successful.
    for (const FakeResponse& answer :
         {FakeResponse::json(403, R"({"error":{"message":"forbidden"}})"),
          FakeResponse::json(200, "not json"), FakeResponse::json(200, R"({"items":[]})"),
          FakeResponse::json(200, R"({})"),
          FakeResponse::json(200, R"({"items":[{"snippet":{"title":42}}]})"),
          FakeResponse::dropped()}) {
        channelsAnswer = answer;
        // Drops the address opened in the round before, so the list holds only what this round
        // opens.
        browser.opened.clear();
        auto signIn = authenticator();
        const auto result = await(signIn.authorize());
        ASSERT_TRUE(result.ok()) << result.message();
        // The name has to be absent, not an empty string.
        EXPECT_EQ(result.value().accountName, std::nullopt) << answer.body.toStdString();
        EXPECT_EQ(result.value().accessToken, "ya29.new");
    }
}

struct TokenFailureCase {
    const char* label;
    FakeResponse answer;
    // True when the failure must be marked as an OAuth exception. It also decides whether the
    // message is compared.
    bool oauth;
    // Compared only when oauth is true; the other cases leave it empty and accept whatever text
    // the failure carries.
    std::string message;
};

class YoutubeTokenFailureTest : public YoutubeOAuthAuthenticatorTest,
                                public ::testing::WithParamInterface<TokenFailureCase> {};

TEST_P(YoutubeTokenFailureTest, ReportsWhatGoogleSaid) {
    tokenAnswer = GetParam().answer;
    auto signIn = authenticator();
    const auto result = await(signIn.authorize());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.isOAuthException(), GetParam().oauth);
    if (GetParam().oauth) {
        EXPECT_EQ(result.message(), GetParam().message);
    }
    // Without a usable access token the flow must stop before the channel lookup.
    EXPECT_TRUE(platform.requestsTo("/youtube/v3/channels").empty());
}

// A refusal repeats the answer's body word for word, and an empty access token counts as a missing
// one. A 200 that is not JSON and a dropped connection also fail, but not as OAuth exceptions.
INSTANTIATE_TEST_SUITE_P(
    Answers, YoutubeTokenFailureTest,
    ::testing::Values(
        TokenFailureCase{"Refused", FakeResponse::json(400, R"({"error":"invalid_grant"})"), true,
                         R"(Google token request failed: {"error":"invalid_grant"})"},
        TokenFailureCase{"NoAccessToken", FakeResponse::json(200, R"({"refresh_token":"r"})"), true,
                         "Google returned no access token."},
        TokenFailureCase{"EmptyAccessToken", FakeResponse::json(200, R"({"access_token":""})"),
                         true, "Google returned no access token."},
        TokenFailureCase{"NotJson", FakeResponse::text(200, "<html>"), false, ""},
        TokenFailureCase{"Dropped", FakeResponse::dropped(), false, ""}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(YoutubeOAuthAuthenticatorTest, RefreshKeepsWhatTheAnswerLeavesOut) {
    tokenAnswer = FakeResponse::json(200, R"({"access_token":"ya29.renewed","expires_in":60})");
    // The old token expired five seconds before the fixture's time, and the answer brings only a
    // new token and a lifetime.
    const OAuthCredentials old{.accessToken = "ya29.old",
                               .refreshToken = "1//refresh",
                               .expiresAt = expiryIn(std::chrono::seconds(-5)),
                               .scopes = {"s"},
                               .accountName = "Sunset Studio"};
    auto renewer = authenticator();
    const auto result = await(renewer.refresh(old));
    ASSERT_TRUE(result.ok()) << result.message();
    // Token and expiry come from the answer, while refresh token, scopes and account name carry
    // over. Losing the refresh token here would make the next refresh impossible.
    EXPECT_EQ(result.value(), (OAuthCredentials{.accessToken = "ya29.renewed",
                                                .refreshToken = "1//refresh",
                                                .expiresAt = expiryIn(std::chrono::seconds(60)),
                                                .scopes = {"s"},
                                                .accountName = "Sunset Studio"}));
    const auto requests = platform.requestsTo("/token");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().formNames(),
              (QStringList{"client_id", "client_secret", "refresh_token", "grant_type"}));
    EXPECT_EQ(requests.front().formValue("refresh_token"), "1//refresh");
    EXPECT_EQ(requests.front().formValue("grant_type"), "refresh_token");
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(YoutubeOAuthAuthenticatorTest, RefreshWithoutARefreshTokenAsksForANewSignIn) {
    auto renewer = authenticator();
    // An absent refresh token and an empty one must be treated alike.
    for (const OAuthCredentials& old : {OAuthCredentials{.accessToken = "a"},
                                        OAuthCredentials{.accessToken = "a", .refreshToken = ""}}) {
        const auto result = await(renewer.refresh(old));
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.isOAuthException());
        EXPECT_EQ(result.message(), "YouTube session expired. Reconnect required.");
    }
    // Checked after the loop, so it covers both rounds: the failure is decided locally, without a
    // request.
    EXPECT_TRUE(platform.requests().empty());
}

TEST_F(YoutubeOAuthAuthenticatorTest, WithoutAClientNothingIsAsked) {
    const std::string expected =
        "YouTube is not configured. Provide YOUTUBE_CLIENT_ID and YOUTUBE_CLIENT_SECRET via "
        "ORVELLA_OAUTH_DEFINITIONS_FILE.";
    // One half of the client is enough to fail: first an empty id beside a filled secret, then a
    // secret of REPLACE_WITH_X beside a filled id.
    for (const auto& config : {configFor(PublishTarget::youtubeShort, "", "secret"),
                               configFor(PublishTarget::youtubeShort, "id", "REPLACE_WITH_X")}) {
        auto unconfigured = authenticator(config);
        const auto signedIn = await(unconfigured.authorize());
        // A refresh token is supplied so that the failure can only come from the configuration and
        // not from the rule about expired sessions.
        const auto renewed = await(unconfigured.refresh({.accessToken = "a", .refreshToken = "r"}));
        for (const auto& result : {signedIn, renewed}) {
            ASSERT_FALSE(result.ok());
            EXPECT_TRUE(result.isOAuthException());
            EXPECT_EQ(result.message(), expected);
        }
    }
    EXPECT_TRUE(browser.opened.isEmpty()) << "the browser never opened";
    EXPECT_TRUE(platform.requests().empty());
}

}  // namespace
}  // namespace orvella
