#include "infrastructure/publishing/instagram/instagram_oauth_authenticator.h"

#include "sign_in_fixture.h"

namespace orvella {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

class InstagramOAuthAuthenticatorTest : public test::SignInFixture {
protected:
    InstagramOAuthAuthenticatorTest() {
        platform.setHandler([this](const RecordedRequest& request) {
            if (request.path == "/oauth/access_token") {
                return codeAnswer;
            }
            if (request.path == "/access_token") {
                return exchangeAnswer;
            }
            if (request.path == "/refresh_access_token") {
                return refreshAnswer;
            }
            if (request.path == "/me") {
                return meAnswer;
            }
            return FakeResponse::text(404, "");
        });
    }

    InstagramOAuthAuthenticator authenticator(quint16 port = 0) {
        return {http,
                flow,
                configFor(PublishTarget::instagramReel, "app-id", "app-secret"),
                platform.base(),
                clock,
                port};
    }

    FakeResponse codeAnswer = FakeResponse::json(200, R"({"access_token":"IGshort","user_id":7})");
    FakeResponse exchangeAnswer = FakeResponse::json(
        200, R"({"access_token":"IGlong","token_type":"bearer","expires_in":5183944})");
    FakeResponse refreshAnswer =
        FakeResponse::json(200, R"({"access_token":"IGrenewed","expires_in":5184000})");
    FakeResponse meAnswer = FakeResponse::json(200, R"({"id":"1","username":"sunset.studio"})");
};

TEST_F(InstagramOAuthAuthenticatorTest, SignsInExchangesForALongLivedTokenAndNamesTheUser) {
    auto signIn = authenticator();
    const auto result = await(signIn.authorize());
    ASSERT_TRUE(result.ok()) << result.message();

    const QUrlQuery query = signInQuery();
    EXPECT_EQ(browser.opened.first().path(), "/oauth/authorize");
    EXPECT_EQ(test::itemNames(query), (QStringList{"client_id", "redirect_uri", "response_type",
                                                   "scope", "state", "force_reauth"}));
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded),
              "instagram_business_basic,instagram_business_content_publish");
    EXPECT_EQ(query.queryItemValue("force_reauth"), "true");

    const auto codes = platform.requestsTo("/oauth/access_token");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.front().method, "POST");
    EXPECT_EQ(codes.front().formNames(),
              (QStringList{"client_id", "client_secret", "grant_type", "redirect_uri", "code"}));
    EXPECT_EQ(codes.front().formValue("redirect_uri"),
              query.queryItemValue("redirect_uri", QUrl::FullyDecoded));

    const auto exchanges = platform.requestsTo("/access_token");
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges.front().method, "GET");
    EXPECT_EQ(exchanges.front().queryNames(),
              (QStringList{"grant_type", "client_secret", "access_token"}));
    EXPECT_EQ(exchanges.front().queryValue("grant_type"), "ig_exchange_token");
    EXPECT_EQ(exchanges.front().queryValue("access_token"), "IGshort");

    const auto me = platform.requestsTo("/me");
    ASSERT_EQ(me.size(), 1u);
    EXPECT_EQ(me.front().queryValue("fields"), "id,user_id,username,name");
    EXPECT_EQ(me.front().queryValue("access_token"), "IGlong");

    EXPECT_EQ(result.value(),
              (OAuthCredentials{
                  .accessToken = "IGlong",
                  .refreshToken = "IGlong",
                  .expiresAt = expiryIn(std::chrono::seconds(5183944)),
                  .scopes = {"instagram_business_basic", "instagram_business_content_publish"},
                  .accountName = "@sunset.studio"}));
}

TEST_F(InstagramOAuthAuthenticatorTest, TheRedirectIsAlwaysPort8752) {
    auto signIn = authenticator(InstagramOAuthAuthenticator::kRedirectPort);
    const auto result = await(signIn.authorize());
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(signInQuery().queryItemValue("redirect_uri", QUrl::FullyDecoded),
              "http://127.0.0.1:8752/");
}

TEST_F(InstagramOAuthAuthenticatorTest, AMissingUsernameLeavesTheNameAbsent) {
    for (const FakeResponse& answer :
         {FakeResponse::json(200, R"({"id":"1"})"), FakeResponse::json(200, R"({"username":""})"),
          FakeResponse::json(400, R"({"username":"x"})"), FakeResponse::text(200, "nope")}) {
        meAnswer = answer;
        browser.opened.clear();
        auto signIn = authenticator();
        const auto result = await(signIn.authorize());
        ASSERT_TRUE(result.ok()) << result.message();
        EXPECT_EQ(result.value().accountName, std::nullopt);
    }
}

struct InstagramFailureCase {
    const char* label;
    FakeResponse code;
    FakeResponse exchange;
    std::string message;
};

class InstagramSignInFailureTest : public InstagramOAuthAuthenticatorTest,
                                   public ::testing::WithParamInterface<InstagramFailureCase> {};

TEST_P(InstagramSignInFailureTest, SaysWhichStepFailedAndWhy) {
    codeAnswer = GetParam().code;
    exchangeAnswer = GetParam().exchange;
    auto signIn = authenticator();
    const auto result = await(signIn.authorize());
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.isOAuthException());
    EXPECT_EQ(result.message(), GetParam().message);
}

const FakeResponse kGoodCode = FakeResponse::json(200, R"({"access_token":"IGshort"})");
const FakeResponse kGoodExchange = FakeResponse::json(200, R"({"access_token":"IGlong"})");

INSTANTIATE_TEST_SUITE_P(
    Answers, InstagramSignInFailureTest,
    ::testing::Values(
        InstagramFailureCase{
            "ErrorObjectMessage",
            FakeResponse::json(400, R"({"error":{"message":"Invalid redirect_uri","code":1}})"),
            kGoodExchange, "Instagram sign-in failed: Invalid redirect_uri"},
        InstagramFailureCase{"HtmlBody", FakeResponse{500, {}, "<html><b>Oops</b></html>"},
                             kGoodExchange, "Instagram sign-in failed: <html><b>Oops</b></html>"},
        InstagramFailureCase{"ErrorMessage",
                             FakeResponse::json(400, R"({"error_type":"OAuthException",)"
                                                     R"("error_message":"Code used"})"),
                             kGoodExchange, "Instagram sign-in failed: Code used"},
        InstagramFailureCase{"TopLevelMessage", FakeResponse::json(403, R"({"message":"No"})"),
                             kGoodExchange, "Instagram sign-in failed: No"},
        InstagramFailureCase{"InvalidSuccess", FakeResponse::text(200, "ok"), kGoodExchange,
                             "Instagram sign-in returned an invalid response."},
        InstagramFailureCase{"NoShortToken", FakeResponse::json(200, R"({"user_id":7})"),
                             kGoodExchange, "Instagram returned no access token."},
        InstagramFailureCase{"ExchangeRefused", kGoodCode,
                             FakeResponse::json(400, R"({"error":{"message":"Bad secret"}})"),
                             "Instagram token exchange failed: Bad secret"},
        InstagramFailureCase{"NoLongToken", kGoodCode, FakeResponse::json(200, R"({})"),
                             "Instagram returned no long-lived access token."}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(InstagramOAuthAuthenticatorTest, RefreshRenewsTheLongLivedToken) {
    auto renewer = authenticator();
    const DateTime oldExpiry = expiryIn(std::chrono::seconds(10));
    const auto renewed = await(renewer.refresh({.accessToken = "IGold",
                                                .refreshToken = "IGold",
                                                .expiresAt = oldExpiry,
                                                .accountName = "@sunset"}));
    ASSERT_TRUE(renewed.ok()) << renewed.message();
    EXPECT_EQ(renewed.value(),
              (OAuthCredentials{
                  .accessToken = "IGrenewed",
                  .refreshToken = "IGrenewed",
                  .expiresAt = expiryIn(std::chrono::seconds(5184000)),
                  .scopes = {"instagram_business_basic", "instagram_business_content_publish"},
                  .accountName = "@sunset"}))
        << "empty old scopes take the configuration's";
    const auto requests = platform.requestsTo("/refresh_access_token");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().queryNames(), (QStringList{"grant_type", "access_token"}));
    EXPECT_EQ(requests.front().queryValue("grant_type"), "ig_refresh_token");

    // Without a refresh token the access token is renewed; without "expires_in"
    // the old expiry stays.
    refreshAnswer = FakeResponse::json(200, R"({"access_token":"IGthird"})");
    const auto again = await(
        renewer.refresh({.accessToken = "IGaccess", .expiresAt = oldExpiry, .scopes = {"kept"}}));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(platform.requestsTo("/refresh_access_token").back().queryValue("access_token"),
              "IGaccess");
    EXPECT_EQ(again.value().expiresAt, oldExpiry);
    EXPECT_EQ(again.value().scopes, std::vector<std::string>{"kept"});
}

TEST_F(InstagramOAuthAuthenticatorTest, RefreshFailures) {
    auto renewer = authenticator();
    const auto expired = await(renewer.refresh({.accessToken = ""}));
    EXPECT_EQ(expired.message(), "Instagram session expired. Reconnect required.");

    refreshAnswer = FakeResponse::json(200, R"({"expires_in":5})");
    EXPECT_EQ(await(renewer.refresh({.accessToken = "a"})).message(),
              "Instagram returned no refreshed token.");
    refreshAnswer = FakeResponse::json(400, R"({"error":{"message":"Session has expired"}})");
    EXPECT_EQ(await(renewer.refresh({.accessToken = "a"})).message(),
              "Instagram token refresh failed: Session has expired");
}

TEST_F(InstagramOAuthAuthenticatorTest, NotConfiguredNamesTheRedirectToRegister) {
    InstagramOAuthAuthenticator unconfigured(
        http, flow, configFor(PublishTarget::instagramReel, "", ""), platform.base(), clock);
    const std::string expected =
        "Instagram is not configured. Add INSTAGRAM_APP_ID and INSTAGRAM_APP_SECRET, then register "
        "http://127.0.0.1:8752/ in the Meta app.";
    EXPECT_EQ(await(unconfigured.authorize()).message(), expected);
    EXPECT_EQ(await(unconfigured.refresh({.accessToken = "a"})).message(), expected);
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(platform.requests().empty());
}

}  // namespace
}  // namespace orvella
