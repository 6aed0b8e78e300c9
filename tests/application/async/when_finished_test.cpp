#include "application/async/when_finished.h"

#include <memory>
#include <vector>

#include <QPromise>

#include <gtest/gtest.h>

#include "support/future_test_support.h"

namespace orvella {
namespace {

// Notifications arrive in the order they were posted: once one posted now
// for the finished `future` is in, every earlier one has had its turn.
bool awaitPostedNotifications(const QFuture<int>& future, QObject* context) {
    QPromise<int> marker;
    marker.start();
    whenFinished(future, context, [&](int) {
        marker.addResult(0);
        marker.finish();
    });
    return test::awaitFuture(marker.future());
}

TEST(WhenFinishedTest, DeliversFromTheEventLoopToEveryWaiter) {
    QPromise<int> promise;
    promise.start();
    QObject context;
    std::vector<int> seen;
    whenFinished(promise.future(), &context, [&](int value) { seen.push_back(value); });
    whenFinished(promise.future(), &context, [&](int value) { seen.push_back(value + 1); });
    promise.addResult(41);
    promise.finish();
    EXPECT_TRUE(seen.empty());  // not from inside finish()

    // A waiter that arrives after the end still hears, but not synchronously.
    whenFinished(promise.future(), &context, [&](int value) { seen.push_back(value + 2); });
    EXPECT_EQ(seen.size(), 0u);
    ASSERT_TRUE(awaitPostedNotifications(promise.future(), &context));
    EXPECT_EQ(seen, (std::vector<int>{41, 42, 43}));
}

TEST(WhenFinishedTest, StaysSilentWhenTheContextGoesFirstOrTheWorkIsCancelled) {
    int calls = 0;
    QPromise<int> promise;
    promise.start();
    {
        QObject context;
        whenFinished(promise.future(), &context, [&](int) { ++calls; });
    }
    promise.addResult(1);
    promise.finish();

    QObject context;
    auto abandoned = std::make_unique<QPromise<int>>();
    abandoned->start();
    const QFuture<int> cancelled = abandoned->future();
    whenFinished(cancelled, &context, [&](int) { ++calls; });
    abandoned.reset();  // a producer that goes away cancels its future
    ASSERT_TRUE(cancelled.isCanceled());

    ASSERT_TRUE(awaitPostedNotifications(promise.future(), &context));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace orvella
