/*
 * Runs the file picker against a method channel host inside the test, so requests and replies take
 * the channel route without a real dialog. Each test fills a table of answers, calls a pick method
 * and checks both the reply and the list of methods the host saw. That list matters because
 * picking several videos may fall back to a second request for one video. A cancel, an error and a
 * chosen path must stay distinguishable in the reply.
 */
#include "infrastructure/platform/channel_file_picker.h"

#include <map>

#include <gtest/gtest.h>

#include "infrastructure/channel/queued_messenger.h"
#include "support/future_test_support.h"

namespace orvella {
namespace {

// A host that answers each method as told and remembers what was called.
class ChannelFilePickerTest : public ::testing::Test {
protected:
    // Declared first because the host and the picker are both constructed with it, and so
    // destroyed after them.
    QueuedMessenger messenger;
    MethodChannel host{messenger, "orvella/file_picker"};
    ChannelFilePicker picker{messenger};
    // Looked up by method name when a call arrives, so a test can change the answers between
    // picks. A method without an entry is answered as not implemented.
    std::map<std::string, MethodResponse> answers;
    std::vector<std::string> called;

    void SetUp() override {
        host.setMethodCallHandler([this](const MethodCall& call) -> MethodResponse {
            called.push_back(call.method);
            auto found = answers.find(call.method);
            return found != answers.end() ? found->second : MethodResponse(MethodNotImplemented{});
        });
    }

    using Pick = QFuture<FilePickerReply> (FilePicker::*)();

    // Calls through a pointer to a FilePicker member, which lets one test body run several pick
    // methods on the same picker.
    FilePickerReply pick(Pick method) { return test::awaitResult((picker.*method)()); }
};

struct SingleCase {
    const char* name;
    MethodResponse answer;
    QStringList paths;
    // Empty when the case expects no error. The message can be empty even if a code is expected,
    // as in the "busy" case.
    std::optional<QString> errorCode;
    std::optional<QString> errorMessage;
};

class SinglePathTest : public ChannelFilePickerTest,
                       public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SinglePathTest, ReadsTheReplyWithTheCallersRules) {
    const SingleCase& c = GetParam();
    const std::vector<std::pair<const char*, Pick>> methods = {
        {"pickVideo", &FilePicker::pickVideo},
        {"pickAudio", &FilePicker::pickAudio},
        {"pickProject", &FilePicker::pickProject},
        {"saveProject", &FilePicker::saveProject}};
    for (const auto& [method, pickMethod] : methods) {
        // Replaces the whole table, so a pick that called some other method would get a not
        // implemented reply and fail the case.
        answers = {{method, c.answer}};
        const FilePickerReply reply = pick(pickMethod);
        EXPECT_EQ(reply.paths, c.paths) << method;
        EXPECT_EQ(reply.error.has_value(), c.errorCode.has_value()) << method;
        // The presence check above doesn't stop the test, so both optionals are tested again
        // before they are read.
        if (reply.error && c.errorCode) {
            EXPECT_EQ(reply.error->code, *c.errorCode) << method;
            EXPECT_EQ(reply.error->message, c.errorMessage) << method;
        }
    }
    // The list grows over the whole loop. Four entries in this order show that each pick made
    // exactly one request.
    EXPECT_EQ(called,
              (std::vector<std::string>{"pickVideo", "pickAudio", "pickProject", "saveProject"}));
}

// A path keeps its outer spaces, while null, empty and blank replies count as a cancel, with
// neither path nor error. The blank case includes the ideographic space U+3000 (E3 80 80), so
// trimming only ASCII would not pass. A reply of the wrong type, here the integer 3, becomes an
// error of its own. The case names end up in the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Replies, SinglePathTest,
    ::testing::Values(
        SingleCase{"Path", MethodSuccess{" C:\\clips\\it's.mp4 "}, {" C:\\clips\\it's.mp4 "}},
        SingleCase{"Null", MethodSuccess{}, {}}, SingleCase{"Empty", MethodSuccess{""}, {}},
        SingleCase{"Blank", MethodSuccess{" \t\xE3\x80\x80"}, {}},
        SingleCase{"DialogError",
                   MethodError{"dialog_error", "Could not open the video picker.", {}},
                   {},
                   "dialog_error",
                   "Could not open the video picker."},
        SingleCase{
            "ErrorWithoutMessage", MethodError{"busy", std::nullopt, {}}, {}, "busy", std::nullopt},
        SingleCase{"NotImplemented", MethodNotImplemented{}, {}, "not_implemented", std::nullopt},
        SingleCase{
            "NotAPath", MethodSuccess{std::int32_t{3}}, {}, "unexpected_reply", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChannelFilePickerTest, ErrorMessageOrTheCallersOwnText) {
    const FilePickerError withMessage{"dialog_error", "Could not open the video picker."};
    const FilePickerError without{"busy", std::nullopt};
    EXPECT_EQ(withMessage.messageOr("Could not open the media picker."),
              "Could not open the video picker.");
    EXPECT_EQ(without.messageOr("Could not open the media picker."),
              "Could not open the media picker.");
}

TEST_F(ChannelFilePickerTest, PickVideosKeepsOrderAndDropsBlankEntries) {
    // The blank string and the integer are skipped without failing the pick. The repeated /a.mp4
    // stays, so the five entries give three paths.
    answers = {{"pickVideos",
                MethodSuccess{EncodableList{"/a.mp4", " ", "/b.mov", std::int32_t{1}, "/a.mp4"}}}};
    const FilePickerReply reply = pick(&FilePicker::pickVideos);
    EXPECT_EQ(reply.paths, (QStringList{"/a.mp4", "/b.mov", "/a.mp4"}));
    EXPECT_EQ(called, std::vector<std::string>{"pickVideos"});
}

TEST_F(ChannelFilePickerTest, PickVideosFallsBackToOneVideoOnNull) {
    // A null answer to the first request leads to a second one for a single video, whose path is
    // returned as a list of one.
    answers = {{"pickVideos", MethodSuccess{}}, {"pickVideo", MethodSuccess{"/only.mp4"}}};
    EXPECT_EQ(pick(&FilePicker::pickVideos).paths, QStringList{"/only.mp4"});
    EXPECT_EQ(called, (std::vector<std::string>{"pickVideos", "pickVideo"}));

    // A host without the multiple dialog is asked the same way.
    called.clear();
    // pickVideos has no entry now and is answered as not implemented. The null from pickVideo then
    // ends as a plain cancel, so the first answer must not surface as an error.
    answers = {{"pickVideo", MethodSuccess{}}};
    const FilePickerReply reply = pick(&FilePicker::pickVideos);
    EXPECT_FALSE(reply.chosen());
    EXPECT_FALSE(reply.error.has_value());
    EXPECT_EQ(called, (std::vector<std::string>{"pickVideos", "pickVideo"}));
}

TEST_F(ChannelFilePickerTest, PickVideosPassesErrorsOnWithoutFallingBack) {
    answers = {{"pickVideos", MethodError{"dialog_error", "Could not open the video picker.", {}}}};
    const FilePickerReply reply = pick(&FilePicker::pickVideos);
    ASSERT_TRUE(reply.error.has_value());
    EXPECT_EQ(reply.error->message, "Could not open the video picker.");
    EXPECT_EQ(called, std::vector<std::string>{"pickVideos"});

    called.clear();
    // Unlike null, an empty list is a full answer, so no second dialog may open after the user
    // closed the first.
    answers = {{"pickVideos", MethodSuccess{EncodableList{}}}};
    EXPECT_FALSE(pick(&FilePicker::pickVideos).chosen());
    EXPECT_EQ(called, std::vector<std::string>{"pickVideos"}) << "an empty list is a cancel";
}

// A reply that never comes (the messenger went away with the host) cancels
// the pick instead of leaving the caller waiting.
TEST(ChannelFilePickerLifetimeTest, PicksEndCancelledWhenTheMessengerGoes) {
    // Declared outside the block so that the futures outlive the picker and the messenger. Nothing
    // is awaited inside it, so both picks are still open when the block ends.
    QFuture<FilePickerReply> single;
    QFuture<FilePickerReply> many;
    {
        QueuedMessenger messenger;
        ChannelFilePicker picker(messenger);
        single = picker.pickVideo();
        many = picker.pickVideos();
    }
    EXPECT_TRUE(single.isCanceled());
    EXPECT_TRUE(many.isCanceled());
}

}  // namespace
}  // namespace orvella
