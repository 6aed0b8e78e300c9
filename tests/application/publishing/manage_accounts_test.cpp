/*
 * Checks connecting, disconnecting and querying publishing accounts, with scripted authenticators
 * and an in-memory keychain behind the real token store. Each step builds a short-lived
 * ManageAccounts over the same map and store, so a connection is remembered between steps only
 * through the keychain. Tests script a sign-in result or write keychain entries first, then await
 * the answer.
 */
#include "application/publishing/manage_accounts.h"

#include <gtest/gtest.h>

#include "application/publishing/secure_oauth_token_store.h"
#include "support/future_test_support.h"
#include "support/publishing_fakes.h"
#include "support/wait_until.h"
#include "testing/in_memory_key_value_store.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

class ManageAccountsTest : public ::testing::Test {
protected:
    ManageAccountsTest() {
        // Instagram gets no entry; the tests for a destination without sign-in depend on that.
        authenticators[PublishTarget::youtubeShort] = youtube;
        authenticators[PublishTarget::tiktok] = tiktok;
    }

    ManageAccounts accounts() { return {authenticators, tokens}; }

    bool connected(PublishTarget target) {
        // A failed query is recorded and then reads as not connected, so value() is not reached on
        // an error.
        const auto answer = test::awaitResult(accounts().isConnected(target));
        EXPECT_TRUE(answer.ok());
        return answer.ok() && answer.value();
    }

    // Declared before the token store built on it, so it is created first and destroyed last.
    InMemoryKeyValueStore keychain;
    std::shared_ptr<SecureOAuthTokenStore> tokens =
        std::make_shared<SecureOAuthTokenStore>(keychain);
    std::shared_ptr<test::FakeAuthenticator> youtube = std::make_shared<test::FakeAuthenticator>();
    std::shared_ptr<test::FakeAuthenticator> tiktok = std::make_shared<test::FakeAuthenticator>();
    std::map<PublishTarget, std::shared_ptr<OAuthAuthenticator>> authenticators;
};

TEST_F(ManageAccountsTest, ConnectSignsInAndStoresDisconnectDeletes) {
    EXPECT_FALSE(connected(PublishTarget::youtubeShort));
    youtube->signIns = {OAuthCredentials{.accessToken = "ya29", .accountName = "Sunset"}};
    const AuthStatus done = test::awaitResult(accounts().connect(PublishTarget::youtubeShort));
    ASSERT_TRUE(done.ok()) << done.message();
    EXPECT_TRUE(connected(PublishTarget::youtubeShort));
    EXPECT_FALSE(connected(PublishTarget::tiktok));

    ASSERT_TRUE(test::awaitResult(accounts().disconnect(PublishTarget::youtubeShort)).ok());
    EXPECT_FALSE(connected(PublishTarget::youtubeShort));
    // Looks past isConnected: the entry itself must be gone, not merely emptied.
    EXPECT_FALSE(keychain.peek("oauth_youtube").has_value());
}

TEST_F(ManageAccountsTest, FailuresComeBackAsTheyAre) {
    tiktok->signIns = {AuthResult<OAuthCredentials>::oauth("Authorization denied: access_denied")};
    const AuthStatus denied = test::awaitResult(accounts().connect(PublishTarget::tiktok));
    ASSERT_FALSE(denied.ok());
    EXPECT_TRUE(denied.isOAuthException());
    EXPECT_EQ(denied.message(), "Authorization denied: access_denied");

    const AuthStatus unsupported =
        test::awaitResult(accounts().connect(PublishTarget::instagramReel));
    ASSERT_FALSE(unsupported.ok());
    EXPECT_TRUE(unsupported.isOAuthException());
    EXPECT_EQ(unsupported.message(), "Instagram Reel does not support sign-in.");

    // The sign-in succeeds here and storing its result fails. That comes back as an ordinary
    // error, not an OAuth one, with the keychain's own message.
    tiktok->signIns = {OAuthCredentials{.accessToken = "act"}};
    keychain.setUnavailable(QString("The keychain is locked."));
    const AuthStatus unstored = test::awaitResult(accounts().connect(PublishTarget::tiktok));
    ASSERT_FALSE(unstored.ok());
    EXPECT_FALSE(unstored.isOAuthException());
    EXPECT_EQ(unstored.message(), "The keychain is locked.");
}

TEST_F(ManageAccountsTest, ConnectionStateOfEveryKindOfDestination) {
    EXPECT_FALSE(connected(PublishTarget::instagramReel)) << "no authenticator";
    // A stored token alone is not enough; without an authenticator the destination stays
    // unconnected.
    keychain.write("oauth_instagram", R"({"accessToken":"IG"})");
    EXPECT_FALSE(connected(PublishTarget::instagramReel)) << "still no authenticator";
    keychain.write("oauth_tiktok", R"({"accessToken":""})");
    EXPECT_FALSE(connected(PublishTarget::tiktok)) << "an empty token is no connection";

    // An unreadable keychain gives an error instead of a plain no, so a caller can tell unknown
    // from disconnected.
    keychain.setUnavailable(QString("locked"));
    const auto unknown = test::awaitResult(accounts().isConnected(PublishTarget::tiktok));
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.message(), "locked");
}

TEST_F(ManageAccountsTest, ASignInFinishesAndIsStoredAfterItsCallerHasGone) {
    youtube->delay = 50ms;
    youtube->signIns = {OAuthCredentials{.accessToken = "late"}};
    {
        // Destroyed at the end of this block, while the sign-in still has its 50 ms delay to run.
        auto gone = std::make_unique<ManageAccounts>(authenticators, tokens);
        gone->connect(PublishTarget::youtubeShort);
    }
    // Empties the map while the sign-in is pending, so finishing cannot rely on a lookup there.
    // The youtube member still keeps the fake alive.
    authenticators.clear();
    ASSERT_TRUE(test::waitUntil([&] { return keychain.peek("oauth_youtube").has_value(); }));
}

}  // namespace
}  // namespace orvella
