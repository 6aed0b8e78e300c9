#include "infrastructure/process/process_launcher.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Arguments reach the program exactly as given: no shell splits, expands or
// unquotes them.
TEST(QtProcessLauncherTest, PassesArgumentsVerbatim) {
    QtProcessLauncher launcher;
    const QStringList arguments = {"-n", "it's \"quoted\"", "$HOME", "a;b|c",
                                   "*",  "-leading",        "Ünï 🎬"};
    QObject owner;
    QProcess* process = launcher.start("printf", {"%s\\n", arguments.join('\n')}, &owner);
    ASSERT_EQ(process->parent(), &owner);
    ASSERT_TRUE(process->waitForFinished(10000));
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process->readAllStandardOutput()), arguments.join('\n') + "\n");
}

TEST(QtProcessLauncherTest, MissingProgramReportsFailedToStart) {
    QtProcessLauncher launcher;
    QObject owner;
    QProcess* process = launcher.start("/nonexistent/orvella-no-such-program", {}, &owner);
    EXPECT_FALSE(process->waitForStarted(5000));
    EXPECT_EQ(process->error(), QProcess::FailedToStart);
}

}  // namespace
}  // namespace orvella
