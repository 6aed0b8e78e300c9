#include "testing/in_memory_key_value_store.h"

#include <gtest/gtest.h>

#include "support/future_test_support.h"

namespace orvella {
namespace {

TEST(InMemoryKeyValueStoreTest, WritesReadsAndRemoves) {
    InMemoryKeyValueStore store;
    EXPECT_TRUE(test::awaitResult(store.write("oauth_youtube", "{}")).ok());
    auto read = test::awaitResult(store.read("oauth_youtube"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), QString("{}"));
    EXPECT_EQ(test::awaitResult(store.read("oauth_tiktok")).value(), std::nullopt);
    EXPECT_TRUE(test::awaitResult(store.remove("oauth_tiktok")).ok())
        << "removing a missing key succeeds";
    EXPECT_TRUE(test::awaitResult(store.remove("oauth_youtube")).ok());
    EXPECT_EQ(store.peek("oauth_youtube"), std::nullopt);
}

TEST(InMemoryKeyValueStoreTest, UnavailableStoreFailsAndChangesNothing) {
    InMemoryKeyValueStore store;
    store.setUnavailable(QString("The keychain is locked."));
    const Status written = test::awaitResult(store.write("k", "v"));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.message(), "The keychain is locked.");
    EXPECT_FALSE(test::awaitResult(store.read("k")).ok());
    // peek() still answers while the store is unavailable, which is how the test can tell that the
    // failed write left nothing behind.
    EXPECT_EQ(store.peek("k"), std::nullopt);
}

}  // namespace
}  // namespace orvella
