/*
 * Drives FilePickerChannel through a messenger, with fake dialogs in place of real ones. Each test
 * sets the answer the fake will give, sends a method name with call, then compares the reply. The
 * fake also logs what was opened, which shows that a method reached the right dialog or none.
 */
#include "host/file_picker_channel.h"

#include <gtest/gtest.h>

#include "infrastructure/channel/queued_messenger.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// Records which dialog was asked for and answers as told.
class FakeDialogs final : public FileDialogs {
public:
    // Shared by openFile and saveFile, so one assignment serves all four single-result methods.
    SingleFileOutcome single;
    std::vector<std::string> many;
    // Grows by one entry per dialog in call order, such as "open many video", and is not cleared
    // between calls in a test.
    std::vector<std::string> opened;

    SingleFileOutcome openFile(FileFilter filter) override {
        opened.push_back("open " + name(filter));
        return single;
    }
    std::vector<std::string> openFiles(FileFilter filter) override {
        opened.push_back("open many " + name(filter));
        return many;
    }
    SingleFileOutcome saveFile(FileFilter filter) override {
        opened.push_back("save " + name(filter));
        return single;
    }

private:
    static std::string name(FileFilter filter) {
        switch (filter) {
            case FileFilter::video:
                return "video";
            case FileFilter::audio:
                return "audio";
            case FileFilter::project:
                return "project";
        }
        // Reached only by a value outside the three enumerators.
        return "?";
    }
};

class FilePickerChannelTest : public ::testing::Test {
protected:
    // Declaration order matters: the channel is built from the messenger and dialogs, so they must
    // come first, and it is destroyed before them.
    QueuedMessenger messenger;
    FakeDialogs dialogs;
    FilePickerChannel channel{messenger, dialogs};

    // Sends the call over the channel as the application would.
    MethodResponse call(const std::string& method, const EncodableValue& arguments = {}) {
        std::optional<MethodResponse> response;
        MethodChannel(messenger, "orvella/file_picker")
            .invokeMethod(method, arguments, [&](MethodResponse r) { response = std::move(r); });
        // The reply may arrive after invokeMethod has returned, so wait for the callback to fill
        // in the response.
        EXPECT_TRUE(test::waitUntil([&] { return response.has_value(); }));
        // After a timeout the failure is already recorded; the fallback just gives the caller
        // something to compare.
        return response.value_or(MethodNotImplemented{});
    }
};

// Pairs a method name with the log entry FakeDialogs must write for it.
struct SingleCase {
    const char* method;
    const char* dialog;
};

// The parameter interface is mixed in separately because the base fixture derives from plain Test,
// which the TEST_F cases below also use.
class SingleResultTest : public FilePickerChannelTest,
                         public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleResultTest, ChosenCancelledAndFailedDialogs) {
    const SingleCase& c = GetParam();

    dialogs.single = {"C:\\clips\\beach.mov", 0};
    EXPECT_EQ(call(c.method), MethodResponse(MethodSuccess{"C:\\clips\\beach.mov"}));

    dialogs.single = {std::nullopt, 0};
    EXPECT_EQ(call(c.method), MethodResponse(MethodSuccess{})) << "cancel is null, not an error";

    // A cancel has no path either, so the nonzero code is what turns this reply into an error.
    dialogs.single = {std::nullopt, 0x3002};  // FNERR_BUFFERTOOSMALL
    EXPECT_EQ(call(c.method),
              MethodResponse(MethodError{"dialog_error", "Could not open the video picker.", {}}));

    // Three calls must leave three equal entries: each opens its dialog exactly once, even when it
    // is cancelled or fails.
    EXPECT_EQ(dialogs.opened, std::vector<std::string>(3, c.dialog));
}

INSTANTIATE_TEST_SUITE_P(Methods, SingleResultTest,
                         ::testing::Values(SingleCase{"pickVideo", "open video"},
                                           SingleCase{"pickAudio", "open audio"},
                                           SingleCase{"pickProject", "open project"},
                                           SingleCase{"saveProject", "save project"}),
                         [](const auto& param) { return std::string(param.param.method); });

TEST_F(FilePickerChannelTest, PickVideosAnswersAListAndNeverAnError) {
    dialogs.many = {"C:\\a.mp4", "C:\\b.mp4", "C:\\c.mp4"};
    EXPECT_EQ(call("pickVideos"),
              MethodResponse(MethodSuccess{EncodableList{"C:\\a.mp4", "C:\\b.mp4", "C:\\c.mp4"}}));
    // An empty choice is answered with an empty list, not the null that a cancelled single pick
    // gives.
    dialogs.many = {};
    EXPECT_EQ(call("pickVideos"), MethodResponse(MethodSuccess{EncodableList{}}));
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"open many video", "open many video"}));
}

TEST_F(FilePickerChannelTest, ArgumentsAreIgnored) {
    dialogs.single = {"/home/me/a.mp4", 0};
    // The reply matches a call without arguments, and the dialog interface takes only a filter, so
    // a folder could not be passed on.
    EXPECT_EQ(call("pickVideo", EncodableMap{{"initialDirectory", "/etc"}}),
              MethodResponse(MethodSuccess{"/home/me/a.mp4"}));
}

TEST_F(FilePickerChannelTest, OtherNamesAreNotImplementedAndOpenNothing) {
    // Near misses in case, a trailing space and the empty name show that names are matched
    // exactly.
    for (const char* method :
         {"PickVideo", "pickvideos", "pickVideo ", "", "saveproject", "pickFolder"}) {
        EXPECT_EQ(call(method), MethodResponse(MethodNotImplemented{})) << method;
    }
    EXPECT_TRUE(dialogs.opened.empty());
}

}  // namespace
}  // namespace orvella
