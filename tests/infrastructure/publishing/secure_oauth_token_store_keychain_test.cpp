/*
 * Writes, reads and removes one set of credentials through SecureOAuthTokenStore on top of the
 * system keychain, also reading the raw entry to check its key and format.
 */
#include <gtest/gtest.h>

#include "application/publishing/secure_oauth_token_store.h"
#include "infrastructure/platform/keychain_key_value_store.h"
#include "support/future_test_support.h"
#include "support/secret_service.h"

namespace orvella {
namespace {

// Credentials through the real keychain once: what is written comes back
// whole, under the destination's own key, and a disconnect removes it.
TEST(SecureOAuthTokenStoreKeychainTest, KeepsCredentialsInTheSystemKeychain) {
    // An unavailable secret service fails the test here with its reason, before any keychain call
    // could give a less clear error.
    const QString& problem = test::SecretService::instance().problem();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    KeychainKeyValueStore keychain("Orvella token test");
    SecureOAuthTokenStore store(keychain);

    // The fractional second in the expiry and the non-ASCII account name are there to show that
    // neither is lost on the way through storage.
    const OAuthCredentials credentials{.accessToken = "ya29.a0Af-token",
                                       .refreshToken = "1//0refresh",
                                       .expiresAt = DateTime::parse("2025-06-01T08:30:00.125"),
                                       .scopes = {"https://www.googleapis.com/auth/youtube.upload"},
                                       .accountName = "Café Sunset ✨"};
    ASSERT_TRUE(test::awaitResult(store.write(PublishTarget::youtubeShort, credentials)).ok());

    const auto back = test::awaitResult(store.read(PublishTarget::youtubeShort));
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back.value(), credentials);
    // Goes around the token store to pin the key and the order of the first JSON fields.
    const auto raw = test::awaitResult(keychain.read("oauth_youtube"));
    ASSERT_TRUE(raw.ok() && raw.value().has_value());
    EXPECT_TRUE(raw.value()->startsWith(R"({"accessToken":"ya29.a0Af-token","refreshToken")"));
    // A destination never written to reads as empty, not as a failure.
    EXPECT_EQ(test::awaitResult(store.read(PublishTarget::tiktok)).value(), std::nullopt);

    ASSERT_TRUE(test::awaitResult(store.remove(PublishTarget::youtubeShort)).ok());
    EXPECT_EQ(test::awaitResult(store.read(PublishTarget::youtubeShort)).value(), std::nullopt);
}

}  // namespace
}  // namespace orvella
