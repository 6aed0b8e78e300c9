/*
 * Runs real programs through a ProcessRunner and checks the outcome its future delivers, from a
 * plain exit to a missing program, a crash, a time limit and the runner's destruction. runToEnd()
 * waits for that future, so a test sees a finished ProcessOutcome. The tests about killing have
 * the shell report its own pid and then poll until the system no longer knows that pid.
 */
#include "infrastructure/process/process_runner.h"

#include <memory>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "infrastructure/process/process_launcher.h"
#include "support/future_test_support.h"

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace orvella {
namespace {

using namespace std::chrono_literals;
using Ending = ProcessOutcome::Ending;

class ProcessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef Q_OS_UNIX
        GTEST_SKIP() << "uses the POSIX shell";
#endif
    }

    ProcessOutcome runToEnd(const QString& program, const QStringList& arguments,
                            std::chrono::milliseconds limit = 10s) {
        return test::awaitResult(runner.run(program, arguments, limit));
    }

    QtProcessLauncher launcher;
    ProcessRunner runner{launcher};
};

#ifdef Q_OS_UNIX
bool processAlive(qint64 pid) {
    // Signal 0 delivers nothing and just tests whether the pid exists, so a killed child counts as
    // alive until it has been reaped.
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Spins the event loop (which reaps killed children) until `pid` is gone.
bool waitUntilGone(qint64 pid) {
    const QDeadlineTimer deadline(5000);
    while (processAlive(pid) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !processAlive(pid);
}
#endif

TEST_F(ProcessRunnerTest, CollectsOutputAndExitCode) {
    const auto outcome = runToEnd("sh", {"-c", "printf 'out\\n'; printf 'err' >&2; exit 3"});
    EXPECT_EQ(outcome.ending, Ending::exited);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.standardOutput, "out\n");
    EXPECT_EQ(outcome.standardError, "err");
}

TEST_F(ProcessRunnerTest, ClosesStandardInputSoNothingWaitsForIt) {
    // Without arguments cat copies standard input until it ends; were that left open, the run
    // would hit the 5 s limit.
    const auto outcome = runToEnd("cat", {}, 5s);
    EXPECT_EQ(outcome.ending, Ending::exited);
    EXPECT_TRUE(outcome.succeeded());
}

TEST_F(ProcessRunnerTest, ReportsProgramsThatCannotStartOrCrash) {
    const auto missing = runToEnd("/nonexistent/orvella-tool", {"-version"});
    EXPECT_EQ(missing.ending, Ending::failedToStart);
    EXPECT_FALSE(missing.errorText.isEmpty());

    const auto crashed = runToEnd("sh", {"-c", "kill -9 $$"});
    EXPECT_EQ(crashed.ending, Ending::crashed);
    EXPECT_FALSE(crashed.succeeded());
}

#ifdef Q_OS_UNIX
TEST_F(ProcessRunnerTest, KillsAProgramThatOutlivesItsTimeLimit) {
    // exec puts sleep in the shell's place under the same pid, so the printed pid is that of the
    // program the limit must end.
    const auto outcome = runToEnd("sh", {"-c", "echo $$; exec sleep 30"}, 300ms);
    EXPECT_EQ(outcome.ending, Ending::timedOut);
    const qint64 pid = outcome.standardOutput.trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitUntilGone(pid));
}

TEST_F(ProcessRunnerTest, DestroyingTheRunnerKillsWhatRunsAndCancels) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    auto ownRunner = std::make_unique<ProcessRunner>(launcher);
    // The argument after the script becomes $0, which hands over the path without quoting it into
    // the script.
    auto future = ownRunner->run("sh", {"-c", "echo $$ > \"$0\"; exec sleep 30", pidFile}, 30s);
    qint64 pid = 0;
    const QDeadlineTimer deadline(5000);
    while (pid <= 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QFile file(pidFile);
        // The shell creates the file before echo fills it; an empty read converts to 0 and the
        // loop goes on.
        if (file.open(QIODevice::ReadOnly)) {
            pid = file.readAll().trimmed().toLongLong();
        }
    }
    ASSERT_GT(pid, 0);

    ownRunner.reset();
    // No events are processed after the reset, so the destructor itself has to finish the future.
    EXPECT_TRUE(future.isFinished());
    EXPECT_TRUE(future.isCanceled());
    EXPECT_TRUE(waitUntilGone(pid));
}
#endif

}  // namespace
}  // namespace orvella
