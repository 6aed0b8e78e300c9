/*
 * Checks how support for drawtext's text_align option is read from ffmpeg's help text, and how the
 * answer is fetched and kept. The parser is fed fixed help texts directly, while the asynchronous
 * check runs shell scripts standing in for ffmpeg and its futures are awaited. Each script run is
 * counted, and that count shows whether an answer was shared, kept or asked for again. A script is
 * replaced only after the previous answer has been awaited, so each run meets the intended script.
 */
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"

#include <gtest/gtest.h>

#include "fake_tool_folder.h"
#include "infrastructure/process/process_launcher.h"
#include "support/future_test_support.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

// The option lines around text_align as FFmpeg 5.1 and 6.1 print them.
constexpr const char* kHelp51 = R"(Filter drawtext
  Draw text on top of video frames using libfreetype library.
drawtext AVOptions:
   fontfile          <string>     ..FV....... set font file
   text              <string>     ..FV....... set text
   expansion         <int>        ..FV....... set the expansion mode (from 0 to 2) (default normal)
     none            0            ..FV....... set no expansion
)";
constexpr const char* kHelp61 = R"(Filter drawtext
drawtext AVOptions:
   text              <string>     ..FV.....T. set text
   text_align        <flags>      ..FV.....T. set text alignment (default 0)
     left                         ..FV.....T.
     L                            ..FV.....T.
)";

TEST(FfmpegCapabilitiesTest, ReadsTextAlignFromDrawTextHelp) {
    EXPECT_FALSE(FfmpegCapabilities::fromDrawTextHelp(kHelp51).drawTextAlign);
    EXPECT_TRUE(FfmpegCapabilities::fromDrawTextHelp(kHelp61).drawTextAlign);
    EXPECT_FALSE(
        FfmpegCapabilities::fromDrawTextHelp("Unknown filter 'drawtext'.\n").drawTextAlign);
    // Here text_align appears only in another option's description, so a plain search for the word
    // would wrongly report support; the option name itself has to match.
    EXPECT_FALSE(FfmpegCapabilities::fromDrawTextHelp(
                     "   y_align <flags> ..FV....... like text_align, vertically\n")
                     .drawTextAlign);
    EXPECT_FALSE(FfmpegCapabilities::fromDrawTextHelp("").drawTextAlign);
}

class FfmpegCapabilityCheckTest : public test::FakeToolTest {
protected:
    static FfmpegCapabilities await(const QFuture<FfmpegCapabilities>& future) {
        return test::awaitResult(future);
    }

    // The 500 ms limit leaves room for the script that sleeps 0.2 s and cuts off the one that
    // sleeps 30 s.
    FfmpegCapabilityCheck check{launcher, executables, 500ms};
};

TEST_F(FfmpegCapabilityCheckTest, AsksOnceAndSharesTheAnswer) {
    // Any other arguments end in exit code 9, so a changed command line shows up as a failed
    // query. The quoted EOF stops the shell from expanding the help text, whose final line break
    // puts the closing EOF on a line of its own.
    folder.write("ffmpeg",
                 QStringLiteral("[ \"$*\" = '-hide_banner -h filter=drawtext' ] || exit 9\n"
                                "sleep 0.2\ncat <<'EOF'\n%1EOF")
                     .arg(kHelp61));
    const auto first = check.capabilities();
    // Asked while the script is still sleeping, so this call has to join the run in progress. The
    // third call comes after the answer and has to reuse it, which leaves one run in total.
    const auto second = check.capabilities();
    EXPECT_TRUE(await(first).drawTextAlign);
    EXPECT_TRUE(await(second).drawTextAlign);
    EXPECT_TRUE(await(check.capabilities()).drawTextAlign);
    EXPECT_EQ(folder.runs("ffmpeg"), 1);
}

TEST_F(FfmpegCapabilityCheckTest, LeavesOptionsOutWhenFfmpegCannotBeAskedAndAsksAgainLater) {
    folder.write("ffmpeg", "exit 1");
    EXPECT_EQ(await(check.capabilities()), FfmpegCapabilities::unknown());
    // With exec the sleep replaces the shell, so stopping the started process stops the sleep too.
    folder.write("ffmpeg", "exec sleep 30");
    EXPECT_EQ(await(check.capabilities()), FfmpegCapabilities::unknown());
    folder.write("ffmpeg", QStringLiteral("cat <<'EOF'\n%1EOF").arg(kHelp51));
    // This help lacks text_align, so a real answer looks the same as unknown() here. Only the run
    // counts tell them apart: both failures led to a new run, making 3, and the call after this
    // one adds none.
    EXPECT_EQ(await(check.capabilities()), FfmpegCapabilities::unknown());
    EXPECT_EQ(folder.runs("ffmpeg"), 3);
    EXPECT_FALSE(await(check.capabilities()).drawTextAlign);
    EXPECT_EQ(folder.runs("ffmpeg"), 3);  // an answer is kept
}

}  // namespace
}  // namespace orvella
