#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// The real executable, started as a user would (offscreen here), shows its
// maximised "Orvella" window with the studio's login screen inside, and exits
// with 0 when the window is closed. A probe plugin does the looking and the
// closing from inside the process. The studio's data folder is a fresh one,
// so the user's own library is never read.
TEST(HostProcessTest, ShowsTheStudioAndExitsWithZeroWhenClosed) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("APPDATA", data.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_PLUGIN_PATH", ORVELLA_PROBE_PLUGIN_DIR);
    environment.insert("QT_QPA_GENERIC_PLUGINS", "orvellaprobe");
    host.setProcessEnvironment(environment);
    host.start(ORVELLA_HOST_EXECUTABLE, {"--some-argument", "ignored by the studio"});
    ASSERT_TRUE(host.waitForFinished(60000)) << "the host did not end";

    const QString output = QString::fromUtf8(host.readAllStandardOutput());
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(
        output.contains("probe: title=Orvella maximized=1 restored=10,10 1280x720 root=1 login=1"))
        << output.toStdString() << errors.toStdString();
    // Looking is not writing: no library document was created.
    EXPECT_TRUE(QDir(data.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

}  // namespace
}  // namespace orvella
