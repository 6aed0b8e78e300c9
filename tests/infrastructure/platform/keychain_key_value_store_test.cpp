/*
 * Runs the keychain store against a Secret Service, with small helpers that wait for each future.
 * The tests cover a full life of one key and what happens to an operation whose store is
 * destroyed.
 */
#include "infrastructure/platform/keychain_key_value_store.h"

#include <gtest/gtest.h>

#include "support/future_test_support.h"
#include "support/secret_service.h"

namespace orvella {
namespace {

class KeychainKeyValueStoreTest : public ::testing::Test {
protected:
    // The real store against a real Secret Service.
    void SetUp() override {
        // The service is one shared instance. If it could not be set up, the assertion reports why
        // and the test body is skipped.
        const QString& problem = test::SecretService::instance().problem();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    KeychainKeyValueStore store{"Orvella test"};

    Result<std::optional<QString>> read(const QString& key) {
        return test::awaitResult(store.read(key));
    }
    Status write(const QString& key, const QString& value) {
        return test::awaitResult(store.write(key, value));
    }
    Status remove(const QString& key) { return test::awaitResult(store.remove(key)); }
};

TEST_F(KeychainKeyValueStoreTest, WritesReadsReplacesAndRemoves) {
    auto missing = read("oauth_youtube");
    // A missing key is a successful read with an empty value, so callers can tell it from a
    // keychain failure.
    ASSERT_TRUE(missing.ok()) << missing.message();
    EXPECT_EQ(missing.value(), std::nullopt);

    // Non-ASCII letters, both kinds of quotes and a space check that the value comes back
    // unchanged.
    const QString credentials = R"({"accessToken":"ya29.ünï 'x'","refreshToken":null})";
    Status written = write("oauth_youtube", credentials);
    ASSERT_TRUE(written.ok()) << written.message();
    auto stored = read("oauth_youtube");
    ASSERT_TRUE(stored.ok()) << stored.message();
    EXPECT_EQ(stored.value(), credentials);

    ASSERT_TRUE(write("oauth_youtube", "{}").ok());
    EXPECT_EQ(read("oauth_youtube").value(), QString("{}"));
    EXPECT_EQ(read("oauth_tiktok").value(), std::nullopt) << "keys are separate";

    Status removed = remove("oauth_youtube");
    ASSERT_TRUE(removed.ok()) << removed.message();
    EXPECT_EQ(read("oauth_youtube").value(), std::nullopt);
    EXPECT_TRUE(remove("oauth_youtube").ok()) << "removing a missing key succeeds";
}

TEST_F(KeychainKeyValueStoreTest, PendingOperationsAreCancelledWithTheStore) {
    QFuture<Status> pending;
    {
        // Destroyed at the end of the block, before anything waits for the write. The future must
        // then end as cancelled, so that no caller waits for a store that is gone.
        KeychainKeyValueStore doomed{"Orvella test"};
        pending = doomed.write("oauth_tiktok", "{}");
    }
    EXPECT_TRUE(pending.isCanceled());
}

}  // namespace
}  // namespace orvella
