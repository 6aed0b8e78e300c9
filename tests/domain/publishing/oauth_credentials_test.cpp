/*
 * Checks how OAuth credentials are stored as JSON, read back and judged as expired, and when a
 * client configuration counts as filled in. Writing gives a fixed set of keys; reading accepts
 * missing and unknown members but refuses values of the wrong type. Expiry is tested with a
 * CurrentTime passed in that holds local and UTC time, because the form of the stored date decides
 * which of the two is compared.
 */
#include "domain/publishing/auth/oauth_credentials.h"

#include <gtest/gtest.h>

#include "domain/publishing/oauth_client_config.h"
#include "support/json_test_support.h"

namespace orvella {
namespace {

constexpr std::int64_t kSecond = 1'000'000;

// The expiry carries no zone mark, so it is a local time.
OAuthCredentials full() {
    return {.accessToken = "ya29.token",
            .refreshToken = "1//refresh",
            .expiresAt = DateTime::parse("2025-03-01T10:15:30.250"),
            .scopes = {"a", "b"},
            .accountName = "Sunset Studio"};
}

// The tree is gone when this returns, so the credentials must own their strings.
Result<OAuthCredentials> read(std::string_view text) {
    const JsonTree tree = test::parseJson(text);
    return OAuthCredentials::fromStoredJson(tree.root());
}

TEST(OAuthCredentialsTest, WritesTheFiveKeysInOrderWithNullsForAbsentValues) {
    // Compared as text, so the order of the keys and the form of the date are part of the check.
    EXPECT_EQ(full().toJson().dump(), R"({"accessToken":"ya29.token","refreshToken":"1//refresh",)"
                                      R"("expiresAt":"2025-03-01T10:15:30.250","scopes":["a","b"],)"
                                      R"("accountName":"Sunset Studio"})");
    // Absent values keep their keys: null for single values, an empty list for the scopes.
    EXPECT_EQ(OAuthCredentials{.accessToken = "x"}.toJson().dump(),
              R"({"accessToken":"x","refreshToken":null,"expiresAt":null,"scopes":[],)"
              R"("accountName":null})");
}

TEST(OAuthCredentialsTest, ExpiryKeepsMicrosecondsOnlyWhenThereAreSome) {
    OAuthCredentials credentials = full();
    credentials.expiresAt = DateTime::parse("2025-03-01T10:15:30.250125");
    // Six digits here, three in full(): the last three are written when they are not all zero.
    EXPECT_EQ(credentials.toJson()["expiresAt"], "2025-03-01T10:15:30.250125");
}

TEST(OAuthCredentialsTest, ReadsBackWhatItWrote) {
    // Includes credentials with nothing set, so an empty access token must survive the round trip
    // too.
    for (const OAuthCredentials& written :
         {full(), OAuthCredentials{.accessToken = "only"}, OAuthCredentials{}}) {
        const auto back = read(written.toJson().dump());
        ASSERT_TRUE(back.ok()) << back.message();
        EXPECT_EQ(back.value(), written);
    }
}

struct StoredCase {
    const char* label;
    const char* text;
    bool readable;
};

class OAuthCredentialsStoredTest : public ::testing::TestWithParam<StoredCase> {};

// One member of the wrong type fails the whole read, while null and missing members are fine.
// "soon" passes because it is text, as expected of an expiry, even though it is no date; a number
// fails.
TEST_P(OAuthCredentialsStoredTest, RefusesMembersOfTheWrongType) {
    EXPECT_EQ(read(GetParam().text).ok(), GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(
    Values, OAuthCredentialsStoredTest,
    ::testing::Values(
        StoredCase{"Empty", "{}", true},
        StoredCase{"Nulls",
                   R"({"accessToken":null,"refreshToken":null,"expiresAt":null,"scopes":null})",
                   true},
        StoredCase{"UnknownMembers", R"({"accessToken":"a","extra":[1]})", true},
        StoredCase{"ExpiryThatIsNoDate", R"({"accessToken":"a","expiresAt":"soon"})", true},
        StoredCase{"NotAnObject", R"(["a"])", false},
        StoredCase{"NumberForExpiry", R"({"accessToken":"a","expiresAt":1700000000})", false},
        StoredCase{"NumberForAccessToken", R"({"accessToken":7})", false},
        StoredCase{"ObjectForScopes", R"({"accessToken":"a","scopes":{}})", false},
        StoredCase{"ListForRefreshToken", R"({"accessToken":"a","refreshToken":[]})", false},
        StoredCase{"BooleanForAccountName", R"({"accessToken":"a","accountName":true})", false}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(OAuthCredentialsTest, ReadingToleratesOddButHarmlessValues) {
    const auto credentials =
        read(R"({"accessToken":"a","expiresAt":"soon","scopes":["x",5,true],"refreshToken":""})");
    ASSERT_TRUE(credentials.ok());
    // Text that is no date reads as no expiry, and credentials without one never count as expired.
    EXPECT_EQ(credentials.value().expiresAt, std::nullopt);
    // List entries that are not strings are kept as their JSON text.
    EXPECT_EQ(credentials.value().scopes, (std::vector<std::string>{"x", "5", "true"}));
    EXPECT_FALSE(credentials.value().canRefresh()) << "an empty refresh token cannot refresh";

    const auto zoned = read(R"({"accessToken":"a","expiresAt":"2025-03-01T10:00:00Z"})");
    ASSERT_TRUE(zoned.ok());
    ASSERT_TRUE(zoned.value().expiresAt.has_value());
    // The Z must survive the reading, since it makes isExpired compare with UTC.
    EXPECT_TRUE(zoned.value().expiresAt->isUtc());
}

TEST(OAuthCredentialsTest, ExpiresAMinuteEarly) {
    const DateTime expiry = *DateTime::parse("2025-03-01T10:00:00");
    const OAuthCredentials credentials{.accessToken = "a", .expiresAt = expiry};
    // Gives the moment this many seconds before the expiry; a negative number lies after it, so
    // -3600 is an hour late.
    auto at = [&](std::int64_t secondsBefore) {
        const std::int64_t local = expiry.micros() - secondsBefore * kSecond;
        // UTC is an hour behind here; a local expiry must not look at it.
        return CurrentTime{.localMicros = local, .utcMicros = local - 3600 * kSecond};
    };
    EXPECT_FALSE(credentials.isExpired(at(61)));
    EXPECT_FALSE(credentials.isExpired(at(60))) << "strictly later than a minute before";
    // Compared with UTC by mistake, this would be 3659 s before the expiry and not expired, so the
    // case also shows which clock is used.
    EXPECT_TRUE(credentials.isExpired(at(59)));
    EXPECT_TRUE(credentials.isExpired(at(-3600)));
    EXPECT_FALSE(OAuthCredentials{.accessToken = "a"}.isExpired(at(-1'000'000)))
        << "no expiry never expires";
}

TEST(OAuthCredentialsTest, AZonedExpiryIsComparedWithUtc) {
    const OAuthCredentials credentials{.accessToken = "a",
                                       .expiresAt = DateTime::parse("2025-03-01T10:00:00Z")};
    const std::int64_t expiry = credentials.expiresAt->micros();
    // The two clocks disagree on purpose. Local time 0 is long before the expiry, but UTC is 59 s
    // short of it, within the minute, and must win.
    EXPECT_TRUE(credentials.isExpired({.localMicros = 0, .utcMicros = expiry - 59 * kSecond}));
    // The other way round: local time is two hours past the expiry, while UTC still has 61 s to
    // go.
    EXPECT_FALSE(credentials.isExpired(
        {.localMicros = expiry + 7200 * kSecond, .utcMicros = expiry - 61 * kSecond}));
}

TEST(OAuthCredentialsTest, CopyWithKeepsTheNameWhenNoneIsGiven) {
    // A field left out of the changes means "keep", not "clear".
    EXPECT_EQ(full().copyWith({}).accountName, "Sunset Studio");
    const OAuthCredentials renamed = full().copyWith({.accountName = "@other"});
    EXPECT_EQ(renamed.accountName, "@other");
    EXPECT_EQ(renamed.accessToken, full().accessToken);
}

TEST(OAuthClientConfigTest, NeedsARealIdAndSecret) {
    struct Case {
        const char* id;
        const char* secret;
        bool configured;
    };
    // Blanks alone count as empty, and the placeholder id is refused even with blanks in front of
    // it. The lower-case text in the last case is taken as a real secret.
    for (const Case& c :
         {Case{"id", "secret", true}, Case{"", "secret", false}, Case{"id", "   ", false},
          Case{"REPLACE_WITH_ID", "secret", false}, Case{"  REPLACE_WITH_ID", "secret", false},
          Case{"id", "replace_with_secret", true}}) {
        EXPECT_EQ((OAuthClientConfig{.clientId = c.id, .clientSecret = c.secret}.isConfigured()),
                  c.configured)
            << c.id << " / " << c.secret;
    }
}

}  // namespace
}  // namespace orvella
