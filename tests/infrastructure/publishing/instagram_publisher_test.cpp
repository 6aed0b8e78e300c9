#include "infrastructure/publishing/instagram/instagram_publisher.h"

#include <gtest/gtest.h>

#include "platform_fakes.h"
#include "support/publish_stream_recorder.h"

namespace orvella {
namespace {

class InstagramPublisherTest : public ::testing::Test {
protected:
    test::RecordedStream publish(PublishMetadata metadata) {
        InstagramPublisher publisher(clipboard, revealer);
        return test::recordToEnd(publisher.publish({.videoPath = "/renders/pier at dusk.mp4",
                                                    .target = PublishTarget::instagramReel,
                                                    .metadata = std::move(metadata)},
                                                   {}));
    }

    test::FakeClipboard clipboard;
    test::FakeRevealer revealer;
};

TEST_F(InstagramPublisherTest, CopiesTheCaptionShowsTheFileAndHandsOver) {
    const test::RecordedStream stream =
        publish({.title = "Pier", .description = "Dusk", .hashtags = {"#sea"}});
    ASSERT_TRUE(stream.outcome->ok());
    EXPECT_EQ(clipboard.content, "Pier\nDusk\n#sea");
    EXPECT_EQ(revealer.revealed, QStringList{"/renders/pier at dusk.mp4"});
    const auto event = [](PublishJobStatus status, std::string message, double progress) {
        return PublishProgress{.target = PublishTarget::instagramReel,
                               .status = status,
                               .message = std::move(message),
                               .progress = progress};
    };
    EXPECT_EQ(stream.events,
              (std::vector<PublishProgress>{
                  event(PublishJobStatus::processing,
                        "Copying your caption to the clipboard\xE2\x80\xA6", 0.3),
                  event(PublishJobStatus::processing, "Showing the rendered file\xE2\x80\xA6", 0.7),
                  event(PublishJobStatus::completed,
                        "Ready for Instagram: the file is selected in your file manager and the "
                        "caption is on your clipboard \xE2\x80\x94 post it from the Instagram app "
                        "whenever you like.",
                        1.0)}));
}

TEST_F(InstagramPublisherTest, ACaptionThatWasNotCopiedIsNotPromised) {
    revealer.place = "Explorer";
    clipboard.works = false;
    EXPECT_EQ(publish({.title = "Pier"}).events.back().message,
              "Ready for Instagram: the file is selected in Explorer \xE2\x80\x94 post it from the "
              "Instagram app whenever you like.");
    EXPECT_EQ(clipboard.offered, QStringList{"Pier"}) << "it was tried";

    clipboard.works = true;
    const test::RecordedStream blank = publish({.title = "   "});
    EXPECT_EQ(blank.events.back().status, PublishJobStatus::completed);
    EXPECT_EQ(blank.events.back().message,
              "Ready for Instagram: the file is selected in Explorer \xE2\x80\x94 post it from the "
              "Instagram app whenever you like.")
        << "a blank caption counts as not copied";
}

TEST_F(InstagramPublisherTest, CompletesOnlyOnceTheFileManagerWasAsked) {
    revealer.delay = std::chrono::milliseconds(200);
    InstagramPublisher publisher(clipboard, revealer);
    const auto recorded = test::record(publisher.publish(
        {.videoPath = "/r.mp4", .target = PublishTarget::instagramReel, .metadata = {.title = "T"}},
        {}));
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(recorded->events.size(), 2u);
    EXPECT_FALSE(recorded->ended());
    ASSERT_TRUE(test::waitUntil([&] { return recorded->ended(); }));
    EXPECT_EQ(recorded->events.back().status, PublishJobStatus::completed);
}

}  // namespace
}  // namespace orvella
