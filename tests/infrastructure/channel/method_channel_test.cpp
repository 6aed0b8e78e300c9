/*
 * Sends method calls through a queued messenger and checks when handlers run, what reply comes
 * back and what happens to bad bytes. A call goes to the QueuedMessenger under its channel's name;
 * the handler set for that name runs later from the event loop, and its reply reaches the caller's
 * callback. Channel objects with the same name and messenger therefore share one handler. The
 * event loop has to turn before a reply can be seen, which waitUntil takes care of.
 */
#include "infrastructure/channel/method_channel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "infrastructure/channel/queued_messenger.h"
#include "infrastructure/channel/standard_method_codec.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::waitUntil;

TEST(MethodChannelTest, CallsArriveAfterSendReturnsAndAreAnsweredOnce) {
    QueuedMessenger messenger;
    MethodChannel host(messenger, "test/channel");
    MethodChannel app(messenger, "test/channel");
    std::vector<MethodCall> received;
    host.setMethodCallHandler([&](const MethodCall& call) -> MethodResponse {
        received.push_back(call);
        return MethodSuccess{EncodableList{call.method, call.arguments}};
    });

    std::vector<MethodResponse> responses;
    app.invokeMethod("echo", std::int32_t{4},
                     [&](MethodResponse response) { responses.push_back(std::move(response)); });
    EXPECT_TRUE(received.empty()) << "the handler ran inside invokeMethod";

    ASSERT_TRUE(waitUntil([&] { return !responses.empty(); }));
    // One more turn of the loop gives a second, unwanted delivery the chance to show up before the
    // counts are checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], (MethodCall{"echo", std::int32_t{4}}));
    ASSERT_EQ(responses.size(), 1U);
    EXPECT_EQ(responses[0], MethodResponse(MethodSuccess{EncodableList{"echo", std::int32_t{4}}}));
}

TEST(MethodChannelTest, ChannelWithoutHandlerIsNotImplemented) {
    QueuedMessenger messenger;
    MethodChannel host(messenger, "test/channel");
    host.setMethodCallHandler([](const MethodCall&) { return MethodSuccess{}; });
    // An empty handler removes the earlier one, so the call below finds nobody to answer it.
    host.setMethodCallHandler({});

    std::optional<MethodResponse> response;
    // The temporary channel is gone at the end of this statement, before the reply arrives, so the
    // reply must not depend on the channel object.
    MethodChannel(messenger, "test/channel").invokeMethod("x", {}, [&](MethodResponse r) {
        response = r;
    });
    MethodChannel(messenger, "test/other").invokeMethod("x", {}, [](MethodResponse) {});
    ASSERT_TRUE(waitUntil([&] { return response.has_value(); }));
    EXPECT_EQ(*response, MethodResponse(MethodNotImplemented{}));
}

TEST(MethodChannelTest, MalformedCallIsAnErrorReplyAndNeverReachesTheHandler) {
    QueuedMessenger messenger;
    bool handled = false;
    // The handler stays registered with the messenger after this temporary channel is destroyed.
    // Otherwise the reply would be the empty one for not implemented, and not an error.
    MethodChannel(messenger, "test/channel").setMethodCallHandler([&](const MethodCall&) {
        handled = true;
        return MethodSuccess{};
    });

    std::optional<ByteMessage> reply;
    // Sent past the channel, so that the bytes need not be a valid call: type 7 is a string, its
    // size says 200, and only one byte follows.
    messenger.send("test/channel", {7, 200, 'x'}, [&](ByteMessage bytes) { reply = bytes; });
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_FALSE(handled);
    auto response = StandardMethodCodec::decodeResponse(*reply);
    ASSERT_TRUE(response.ok());
    const auto* error = std::get_if<MethodError>(&response.value());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, MethodChannel::kMalformedCall);
    ASSERT_NE(error->details.as<std::string>(), nullptr);
    EXPECT_NE(error->details.as<std::string>()->find("larger than the rest"), std::string::npos);
}

TEST(MethodChannelTest, MalformedReplyIsAnErrorWithoutMessage) {
    QueuedMessenger messenger;
    // This raw handler answers with 9, 9. A reply that is not empty has to begin with 0 for
    // success or 1 for an error, so this one cannot be decoded.
    messenger.setMessageHandler("test/channel", [](ByteMessage) { return ByteMessage{9, 9}; });

    std::optional<MethodResponse> response;
    MethodChannel(messenger, "test/channel").invokeMethod("x", {}, [&](MethodResponse r) {
        response = r;
    });
    ASSERT_TRUE(waitUntil([&] { return response.has_value(); }));
    const auto* error = std::get_if<MethodError>(&*response);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, MethodChannel::kMalformedReply);
    EXPECT_FALSE(error->message.has_value());
}

// A handler that runs a nested event loop (a modal dialog) is not entered
// again: the next call waits until it has answered, and replies keep order.
TEST(MethodChannelTest, CallsAreAnsweredOneAtATimeEvenAcrossNestedLoops) {
    QueuedMessenger messenger;
    MethodChannel channel(messenger, "test/channel");
    int running = 0;
    int mostAtOnce = 0;
    std::vector<std::string> order;
    channel.setMethodCallHandler([&](const MethodCall& call) -> MethodResponse {
        // Counts the handlers now running; a second entry during the nested loop would raise the
        // maximum to 2.
        mostAtOnce = std::max(mostAtOnce, ++running);
        order.push_back("start " + call.method);
        if (call.method == "modal") {
            QEventLoop nested;
            // The nested loop lasts 50 ms and the second call is sent after 10 ms, so it is queued
            // while the first is still being handled.
            QTimer::singleShot(50, &nested, &QEventLoop::quit);
            nested.exec();
        }
        order.push_back("end " + call.method);
        --running;
        return MethodSuccess{call.method};
    });

    std::vector<std::string> replies;
    auto record = [&](MethodResponse r) {
        replies.push_back(*std::get<MethodSuccess>(r).result.as<std::string>());
    };
    channel.invokeMethod("modal", {}, record);
    QTimer::singleShot(10, [&] { channel.invokeMethod("second", {}, record); });
    ASSERT_TRUE(waitUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"start modal", "end modal", "start second", "end second"}));
    EXPECT_EQ(replies, (std::vector<std::string>{"modal", "second"}));
}

TEST(MethodChannelTest, RepliesPendingWhenTheMessengerGoesAreDropped) {
    bool replied = false;
    {
        // The messenger is destroyed with the call still queued, as no event loop has run since
        // invokeMethod.
        QueuedMessenger messenger;
        MethodChannel channel(messenger, "test/channel");
        channel.setMethodCallHandler([](const MethodCall&) { return MethodSuccess{}; });
        channel.invokeMethod("x", {}, [&](MethodResponse) { replied = true; });
    }
    // Anything still posted would be delivered here, while replied is still alive to record it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(replied);
}

}  // namespace
}  // namespace orvella
