#include "infrastructure/process/process_reaper.h"

#include <chrono>
#include <memory>
#include <optional>

#include <QPointer>
#include <QProcess>

#include <gtest/gtest.h>

#include "support/wait_until.h"

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace orvella {
namespace {

using namespace std::chrono_literals;

#ifdef Q_OS_UNIX
// Running or a zombie: the pid is still taken.
bool pidTaken(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}
#endif

// A running shell that runs `script`, with nobody listening to it.
QProcess* startShell(const QString& script) {
    auto* process = new QProcess();
    process->start("sh", {"-c", script});
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
}

class ProcessReaperTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef Q_OS_UNIX
        GTEST_SKIP() << "signals and the POSIX shell";
#endif
    }
};

#ifdef Q_OS_UNIX
// adopt() asks and returns; the child ends later, by SIGTERM when it listens
// and by SIGKILL after the grace period when it does not.
TEST_F(ProcessReaperTest, EndsChildrenInTheBackgroundWithoutWaitingForThem) {
    struct Case {
        const char* name;
        QString script;
        std::chrono::milliseconds grace;
    };
    const Case cases[] = {
        // The grace period outlasts the test: only SIGTERM can end this one.
        {"honours SIGTERM", "exec sleep 30", 1h},
        {"ignores SIGTERM", "trap '' TERM; exec sleep 30", 200ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessReaper reaper(c.grace);
        QPointer<QProcess> process = startShell(c.script);
        const qint64 pid = process->processId();
        int afterEnd = 0;
        bool heard = false;
        QObject::connect(process, &QProcess::finished, [&] { heard = true; });

        reaper.adopt(process, [&] { ++afterEnd; });
        EXPECT_TRUE(pidTaken(pid));  // nothing waited for it
        EXPECT_EQ(afterEnd, 0);
        EXPECT_EQ(reaper.pending(), 1u);

        EXPECT_TRUE(test::waitUntil([&] { return process.isNull(); }));
        EXPECT_FALSE(pidTaken(pid));  // ended and reaped
        EXPECT_EQ(afterEnd, 1);
        EXPECT_EQ(reaper.pending(), 0u);
        EXPECT_FALSE(heard);  // the old connections went at once
    }
}

TEST_F(ProcessReaperTest, DestroyingTheReaperKillsAndReapsWhatStillRuns) {
    auto reaper = std::make_unique<ProcessReaper>(1h);
    QProcess* process = startShell("trap '' TERM; exec sleep 30");
    const qint64 pid = process->processId();
    bool ended = false;
    reaper->adopt(process, [&] { ended = true; });
    reaper.reset();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(pidTaken(pid));
}
#endif

// A child that has ended already (here inside its own finished signal, as a
// stream is dropped when its program ends) or never started is let go of from
// the event loop, never under the caller's feet.
TEST_F(ProcessReaperTest, TakesBackChildrenThatEndedOrNeverStarted) {
    ProcessReaper reaper;
    int afterEnd = 0;

    QPointer<QProcess> exited = new QProcess();
    QObject::connect(exited, &QProcess::finished,
                     [&] { reaper.adopt(exited, [&] { ++afterEnd; }); });
    exited->start("sh", {"-c", "exit 0"});

    QPointer<QProcess> missing = new QProcess();
    missing->start("/nonexistent/orvella-no-such-program", QStringList());
    missing->waitForStarted(5000);
    ASSERT_EQ(missing->state(), QProcess::NotRunning);
    reaper.adopt(missing, [&] { ++afterEnd; });
    EXPECT_EQ(afterEnd, 0);

    EXPECT_TRUE(test::waitUntil([&] { return exited.isNull() && missing.isNull(); }));
    EXPECT_EQ(afterEnd, 2);
    EXPECT_EQ(reaper.pending(), 0u);
}

}  // namespace
}  // namespace orvella
