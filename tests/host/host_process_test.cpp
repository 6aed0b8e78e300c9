#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/wait_until.h"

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
    environment.insert("XDG_RUNTIME_DIR", data.path());
    host.setProcessEnvironment(environment);
    host.start(ORVELLA_HOST_EXECUTABLE, {"--some-option-the-studio-ignores"});
    ASSERT_TRUE(host.waitForFinished(60000)) << "the host did not end";

    const QString output = QString::fromUtf8(host.readAllStandardOutput());
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(
        output.contains("probe: title=Orvella maximized=1 restored=10,10 1280x720 root=1 login=1"))
        << output.toStdString() << errors.toStdString();
    // Looking is not writing: no library document was created.
    EXPECT_FALSE(QFileInfo::exists(data.filePath("Orvella")));
}

// One studio per library. A later start with a project file hands it to the
// running studio and ends with 0 at once; the studio adds the file to the
// library of its only profile. A studio killed outright leaves its socket
// and lock behind, and the next start takes them over.
TEST(HostProcessTest, LaterStartsHandTheirFilesToTheRunningStudio) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString data = folder.filePath("data");
    const QString runtime = folder.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(data + "/Orvella") && QDir().mkpath(runtime));
    QFile library(data + "/Orvella/session.json");
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    library.write(R"({"schemaVersion": 2, "tutorialCompleted": true,
                      "profiles": [{"id": "1", "name": "Ana"}], "projects": []})");
    library.close();
    const QString project = folder.filePath("Beach day.orvproj");
    QFile projectFile(project);
    ASSERT_TRUE(projectFile.open(QIODevice::WriteOnly));
    projectFile.write(R"({"schemaVersion": 1, "outputPath": "beach.mp4", "clips": []})");
    projectFile.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("APPDATA", data);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ORVELLA_REDUCE_MOTION", "1");
    auto start = [&](QProcess& process, const QStringList& arguments) {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(ORVELLA_HOST_EXECUTABLE, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    };
    auto listening = [&] {
        return test::waitUntil(
            [&] { return !QDir(runtime).entryList({"orvella-*.socket"}, QDir::System).isEmpty(); },
            30000);
    };

    QProcess studio;
    start(studio, {});
    ASSERT_TRUE(listening()) << studio.readAllStandardError().toStdString();

    QProcess later;
    QElapsedTimer took;
    took.start();
    start(later, {"Beach day.orvproj"});  // relative to the later start's folder
    ASSERT_TRUE(later.waitForFinished(15000));
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_TRUE(test::waitUntil(
        [&] {
            QFile written(data + "/Orvella/session.json");
            return written.open(QIODevice::ReadOnly) &&
                   written.readAll().contains("\"name\": \"Beach day\"");
        },
        30000))
        << "the running studio added the file to the library";
    EXPECT_EQ(studio.state(), QProcess::Running);

    studio.kill();
    ASSERT_TRUE(studio.waitForFinished(10000));
    EXPECT_FALSE(QDir(runtime).entryList({"orvella-*.socket"}, QDir::System).isEmpty())
        << "a killed studio leaves its socket";

    QProcess next;
    start(next, {});
    const QString socket =
        QDir(runtime).filePath(QDir(runtime).entryList({"orvella-*.socket"}, QDir::System)[0]);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(200);
        },
        30000))
        << "the next start answers at the old address";
    QProcess handedToNext;
    start(handedToNext, {});
    ASSERT_TRUE(handedToNext.waitForFinished(15000));
    EXPECT_EQ(handedToNext.exitCode(), 0);
    EXPECT_EQ(next.state(), QProcess::Running) << "the start after the crash became the studio";
    next.kill();
    next.waitForFinished(10000);
}

}  // namespace
}  // namespace orvella
