#include "infrastructure/process/process_launcher.h"

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

#ifdef Q_OS_LINUX
// A tied child leads a process group of its own, so a Ctrl+C at the terminal
// does not reach it; an independent one stays in ours. Either way the
// caller's own setup runs too, before the start and in the child.
TEST(QtProcessLauncherTest, TiedChildrenHaveAGroupOfTheirOwn) {
    using Lifetime = QtProcessLauncher::Lifetime;
    for (const Lifetime lifetime : {Lifetime::tied, Lifetime::independent}) {
        SCOPED_TRACE(lifetime == Lifetime::tied ? "tied" : "independent");
        QtProcessLauncher launcher(lifetime);
        QObject owner;
        bool beforeStart = false;
        QProcess* process = launcher.start(
            "sh", {"-c", "echo $$; cut -d' ' -f5 /proc/$$/stat; pwd"}, &owner,
            {.beforeStart =
                 [&](QProcess& child) { beforeStart = child.state() == QProcess::NotRunning; },
             .inChild =
                 [] {
                     if (::chdir("/") != 0) {
                         ::_exit(1);
                     }
                 }});
        EXPECT_TRUE(beforeStart);
        ASSERT_TRUE(process->waitForFinished(10000));
        const QList<QByteArray> lines = process->readAllStandardOutput().split('\n');
        ASSERT_EQ(lines.size(), 4);
        const qint64 group = lines[1].trimmed().toLongLong();
        if (lifetime == Lifetime::tied) {
            EXPECT_EQ(group, lines[0].toLongLong());
        } else {
            EXPECT_EQ(group, ::getpgrp());
        }
        EXPECT_EQ(lines[2], "/");
    }
}
#endif

}  // namespace
}  // namespace orvella
