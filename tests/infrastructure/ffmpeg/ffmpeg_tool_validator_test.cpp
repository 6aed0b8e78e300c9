/*
 * Checks the validator against the ffmpeg and ffprobe of the process environment, then against
 * shell scripts that stand in for them. A passing check yields no message, a failing one the
 * tool's path plus a reason. The folder counts how often a script ran, which shows where a check
 * stopped.
 */
#include "infrastructure/ffmpeg/ffmpeg_tool_validator.h"

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "fake_tool_folder.h"
#include "infrastructure/process/process_launcher.h"
#include "support/future_test_support.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

const QString kNotFound =
    " was not found. Install FFmpeg and make sure ffmpeg and ffprobe are available on PATH.";
const QString kFailed =
    " is installed but failed to start. Make sure FFmpeg is installed and available on PATH.";

std::optional<QString> validate(FfmpegToolValidator& validator) {
    return test::awaitResult(validator.validate());
}

TEST(FfmpegToolValidatorTest, TheInstalledToolsPass) {
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegToolValidator validator(launcher, FfmpegExecutables(environment));
    EXPECT_EQ(validate(validator), std::nullopt);
}

// The stand-in tools answer at once, but a loaded machine can take a while to
// start a shell: only the hang test uses a short limit.
class FakeToolValidatorTest : public test::FakeToolTest {
protected:
    FfmpegToolValidator validator{launcher, executables, 10s};
    FfmpegToolValidator impatientValidator{launcher, executables, 300ms};
};

TEST_F(FakeToolValidatorTest, ChecksFfmpegThenFfprobeWithVersion) {
    // The script exits with 9 unless its whole argument list is exactly -version, so a pass also
    // proves how the tool was called.
    folder.write("ffmpeg", "[ \"$*\" = -version ] || exit 9");
    folder.write("ffprobe", "[ \"$*\" = -version ] || exit 9");
    EXPECT_EQ(validate(validator), std::nullopt);
    EXPECT_EQ(folder.runs("ffmpeg"), 1);
    EXPECT_EQ(folder.runs("ffprobe"), 1);
}

TEST_F(FakeToolValidatorTest, AFailingFfmpegIsReportedAndFfprobeNotRun) {
    folder.write("ffmpeg", "exit 1");
    folder.write("ffprobe", "exit 0");
    EXPECT_EQ(validate(validator), folder.toolPath("ffmpeg") + kFailed);
    EXPECT_EQ(folder.runs("ffprobe"), 0);

    // The shell ends by a signal here, not with an exit code of its own, and must give the same
    // message.
    folder.write("ffmpeg", "kill -9 $$");
    EXPECT_EQ(validate(validator), folder.toolPath("ffmpeg") + kFailed);
}

TEST_F(FakeToolValidatorTest, ToolsThatCannotStartOrHangAreNotFound) {
    folder.write("ffmpeg", "exit 0");
    folder.write("ffprobe", "exit 0", /*executable=*/false);
    EXPECT_EQ(validate(validator), folder.toolPath("ffprobe") + kNotFound);

    // exec puts sleep in the shell's own process, so ending that process leaves no sleeping child
    // behind.
    folder.write("ffmpeg", "exec sleep 30");
    EXPECT_EQ(validate(impatientValidator), folder.toolPath("ffmpeg") + kNotFound);
}

}  // namespace
}  // namespace orvella
