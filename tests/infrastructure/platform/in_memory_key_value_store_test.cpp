#include "application/platform/in_memory_key_value_store.h"

#include <gtest/gtest.h>

#include "support/wait_until.h"

namespace orvella {
namespace {

// The double keeps the real store's contract: answers come later, from the
// event loop, and never to a caller that is gone.
TEST(InMemoryKeyValueStoreTest, KeepsTheAsynchronousContract) {
    InMemoryKeyValueStore store;
    QObject context;
    std::optional<Status> written;
    store.write("oauth_youtube", "{}", &context, [&](Status s) { written = s; });
    EXPECT_FALSE(written.has_value()) << "answered inside the call";
    ASSERT_TRUE(test::waitUntil([&] { return written.has_value(); }));
    EXPECT_TRUE(written->ok());

    std::optional<Result<std::optional<QString>>> read;
    store.read("oauth_youtube", &context, [&](Result<std::optional<QString>> r) { read = r; });
    ASSERT_TRUE(test::waitUntil([&] { return read.has_value(); }));
    ASSERT_TRUE(read->ok());
    EXPECT_EQ(read->value(), QString("{}"));

    std::optional<Status> removed;
    store.remove("oauth_tiktok", &context, [&](Status s) { removed = s; });
    ASSERT_TRUE(test::waitUntil([&] { return removed.has_value(); }));
    EXPECT_TRUE(removed->ok()) << "removing a missing key succeeds";

    bool ranForTheDead = false;
    {
        QObject gone;
        store.read("oauth_youtube", &gone, [&](auto) { ranForTheDead = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ranForTheDead);
}

TEST(InMemoryKeyValueStoreTest, UnavailableStoreFailsAndChangesNothing) {
    InMemoryKeyValueStore store;
    store.setUnavailable(QString("The keychain is locked."));
    std::optional<Status> written;
    store.write("k", "v", nullptr, [&](Status s) { written = s; });
    ASSERT_TRUE(test::waitUntil([&] { return written.has_value(); }));
    ASSERT_FALSE(written->ok());
    EXPECT_EQ(written->message(), "The keychain is locked.");
    EXPECT_EQ(store.peek("k"), std::nullopt);
}

}  // namespace
}  // namespace orvella
