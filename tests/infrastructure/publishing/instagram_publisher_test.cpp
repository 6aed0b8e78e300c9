/*
 * Runs InstagramPublisher against a fake clipboard and a fake file revealer, so the hand-off can
 * be checked with no desktop involved. A publish offers the caption to the clipboard, asks for the
 * rendered file to be shown, and completes once that request is answered, with a progress event at
 * each stage. The tests follow the returned run with a recorder and compare its events, its
 * endings and what the fakes were given. They also cover a refused or blank caption, a slow file
 * manager, and a run that is cancelled or destroyed midway.
 */
#include "infrastructure/publishing/instagram/instagram_publisher.h"

#include <gtest/gtest.h>

#include "platform_fakes.h"
#include "support/job_recorder.h"

namespace orvella {
namespace {

class InstagramPublisherTest : public ::testing::Test {
protected:
    // Follows one publish to its end and returns the record. The publisher is local to the call,
    // while the fakes belong to the fixture, so a test can inspect them afterwards.
    test::PublishRecord publish(PublishMetadata metadata) {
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
    const test::PublishRecord stream =
        publish({.title = "Pier", .description = "Dusk", .hashtags = {"#sea"}});
    ASSERT_EQ(stream.finalEvents().size(), 1u);
    // Title, description and hashtags are joined by line breaks, one part per line.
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
    // The place name is worked into the final message, so "Explorer" replaces the fake's default
    // "your file manager".
    revealer.place = "Explorer";
    clipboard.works = false;
    EXPECT_EQ(publish({.title = "Pier"}).events.back().message,
              "Ready for Instagram: the file is selected in Explorer \xE2\x80\x94 post it from the "
              "Instagram app whenever you like.");
    EXPECT_EQ(clipboard.offered, QStringList{"Pier"}) << "it was tried";

    // The clipboard accepts text again, so only the blank title can explain why the message leaves
    // the caption out.
    clipboard.works = true;
    const test::PublishRecord blank = publish({.title = "   "});
    EXPECT_EQ(blank.events.back().status, PublishJobStatus::completed);
    EXPECT_EQ(blank.events.back().message,
              "Ready for Instagram: the file is selected in Explorer \xE2\x80\x94 post it from the "
              "Instagram app whenever you like.")
        << "a blank caption counts as not copied";
}

TEST_F(InstagramPublisherTest, CompletesOnlyOnceTheFileManagerWasAsked) {
    revealer.delay = std::chrono::milliseconds(200);
    InstagramPublisher publisher(clipboard, revealer);
    const std::unique_ptr<PublishRun> handOff = publisher.publish(
        {.videoPath = "/r.mp4", .target = PublishTarget::instagramReel, .metadata = {.title = "T"}},
        {});
    test::PublishRecord recorded;
    test::follow(*handOff, recorded);
    // The predicate is never true, which makes this a plain wait of 100 ms, half of the revealer's
    // 200 ms delay. By then both processing events are in, but the run must not have ended.
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(recorded.events.size(), 2u);
    EXPECT_FALSE(recorded.ended());
    ASSERT_TRUE(test::awaitEnd(recorded));
    EXPECT_EQ(recorded.events.back().status, PublishJobStatus::completed);
}

TEST_F(InstagramPublisherTest, StoppedBeforeItStartsOrWhileTheFileIsShown) {
    struct Case {
        const char* name;
        bool atOnce;  // else while the file manager is asked
        bool destroy;
        std::size_t events;
    };
    const Case cases[] = {{"cancelled at once", true, false, 0},
                          {"cancelled while showing", false, false, 2},
                          {"destroyed while showing", false, true, 2}};
    revealer.delay = std::chrono::milliseconds(200);
    InstagramPublisher publisher(clipboard, revealer);
    for (const Case& c : cases) {
        // The clipboard is shared by the cases, so what an earlier one offered must be dropped
        // before counting.
        clipboard.offered.clear();
        std::unique_ptr<PublishRun> handOff =
            publisher.publish({.videoPath = "/r.mp4",
                               .target = PublishTarget::instagramReel,
                               .metadata = {.title = "T"}},
                              {});
        test::PublishRecord recorded;
        test::follow(*handOff, recorded);
        if (!c.atOnce) {
            // The second event announces that the file is being shown, so the stop that follows
            // lands inside the revealer's 200 ms delay.
            ASSERT_TRUE(test::waitUntil([&] { return recorded.events.size() == 2; })) << c.name;
        }
        if (c.destroy) {
            handOff.reset();
        } else {
            handOff->cancel();
        }
        test::waitUntil([] { return false; }, 300);  // past the file manager's answer
        // A late answer from the revealer would show up here as a third event.
        EXPECT_EQ(recorded.events.size(), c.events) << c.name;
        // Cancelling still ends the stream once, even with no events sent, whereas destroying the
        // run silences it with no ending.
        EXPECT_EQ(recorded.endings, c.destroy ? 0 : 1) << c.name;
        // Zero offers after an immediate cancel shows that neither publish() nor follow() touches
        // the clipboard itself.
        EXPECT_EQ(clipboard.offered.size(), c.atOnce ? 0 : 1) << c.name;
    }
}

}  // namespace
}  // namespace orvella
