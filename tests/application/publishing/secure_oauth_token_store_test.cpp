/*
 * Checks how OAuth credentials pass between the token store and an in-memory key-value store. A
 * test can work at both ends: credentials go in and out through the token store, while the raw
 * JSON text under a destination's key is planted or inspected directly. Three outcomes of a read
 * are kept apart: credentials, a successful result that is empty, and an error.
 */
#include "application/publishing/secure_oauth_token_store.h"

#include <gtest/gtest.h>

#include "support/future_test_support.h"
#include "support/qt_printers.h"
#include "testing/in_memory_key_value_store.h"

namespace orvella {
namespace {

class SecureOAuthTokenStoreTest : public ::testing::Test {
protected:
    Result<std::optional<OAuthCredentials>> read(PublishTarget target) {
        return test::awaitResult(tokens.read(target));
    }

    InMemoryKeyValueStore keychain;
    // Must stay below keychain: members are built in declaration order, and this one is
    // constructed from it.
    SecureOAuthTokenStore tokens{keychain};
};

TEST_F(SecureOAuthTokenStoreTest, KeysFollowTheDestinations) {
    EXPECT_EQ(SecureOAuthTokenStore::keyFor(PublishTarget::youtubeShort), "oauth_youtube");
    EXPECT_EQ(SecureOAuthTokenStore::keyFor(PublishTarget::tiktok), "oauth_tiktok");
    EXPECT_EQ(SecureOAuthTokenStore::keyFor(PublishTarget::instagramReel), "oauth_instagram");
}

TEST_F(SecureOAuthTokenStoreTest, WritesTheJsonTextAndReadsItBack) {
    const OAuthCredentials sparse{.accessToken = "IGtoken"};
    ASSERT_TRUE(test::awaitResult(tokens.write(PublishTarget::instagramReel, sparse)).ok());
    // Compares the raw text, so the member order and the explicit nulls for absent values are part
    // of what is checked.
    EXPECT_EQ(keychain.peek("oauth_instagram"),
              R"({"accessToken":"IGtoken","refreshToken":null,"expiresAt":null,"scopes":[],)"
              R"("accountName":null})");
    const auto back = read(PublishTarget::instagramReel);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), sparse) << "absent values and an empty scope list come back the same";
    EXPECT_EQ(read(PublishTarget::youtubeShort).value(), std::nullopt);
}

struct StoredCase {
    const char* label;
    QString stored;
    // False when the read itself also removes the entry from the store.
    bool keptAfterReading;
};

class SecureOAuthTokenStoreReadTest : public SecureOAuthTokenStoreTest,
                                      public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SecureOAuthTokenStoreReadTest, UnusableEntriesReadAsNotConnected) {
    keychain.write("oauth_tiktok", GetParam().stored);
    const auto result = read(PublishTarget::tiktok);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(result.value(), std::nullopt);
    // A read can change the store. Text that does not parse or has the wrong shape is dropped,
    // while an empty text or an object without a usable access token stays, although both read as
    // empty.
    EXPECT_EQ(keychain.peek("oauth_tiktok").has_value(), GetParam().keptAfterReading);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SecureOAuthTokenStoreReadTest,
    ::testing::Values(StoredCase{"Empty", "", true},
                      StoredCase{"EmptyAccessTokenIsKept", R"({"accessToken":""})", true},
                      StoredCase{"NoAccessTokenIsKept", R"({"accountName":"x"})", true},
                      StoredCase{"NotJson", "ya29.plain-token", false},
                      StoredCase{"NotAnObject", R"(["ya29"])", false},
                      StoredCase{"WrongTypeOfExpiry", R"({"accessToken":"a","expiresAt":17})",
                                 false},
                      StoredCase{"Truncated", R"({"accessToken":"a","refr)", false}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(SecureOAuthTokenStoreTest, AStoreThatCannotBeReadIsAnError) {
    keychain.write("oauth_youtube", R"({"accessToken":"a"})");
    // The entry written above is well formed, so the failure can only come from the store. It has
    // to surface as an error with the store's own message, not as an empty result.
    keychain.setUnavailable(QString("The secure store is locked."));
    const auto result = read(PublishTarget::youtubeShort);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), "The secure store is locked.");
    EXPECT_FALSE(test::awaitResult(tokens.remove(PublishTarget::youtubeShort)).ok());
}

}  // namespace
}  // namespace orvella
