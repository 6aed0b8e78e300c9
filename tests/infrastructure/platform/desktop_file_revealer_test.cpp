/*
 * Checks how a finished file is shown in the desktop's file manager. On Windows that means
 * starting Explorer, which a recording launcher replaces. On freedesktop systems a D-Bus service
 * is asked first and the containing folder is opened as a URL if that service is absent. The
 * recorders for processes, URLs and D-Bus calls show which route was taken and that the others
 * stayed unused.
 */
#include "infrastructure/platform/desktop_file_revealer.h"

#include <QDBusConnection>
#include <QUrl>

#include <gtest/gtest.h>

#include "application/platform/url_launcher.h"
#include "support/future_test_support.h"
#include "support/private_session_bus.h"
#include "support/qt_printers.h"
#include "support/recording_launcher.h"

namespace orvella {
namespace {

// Reports success for each URL, so the revealer under test never sees a failed open.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// Switch and path travel as one argument even when the path has spaces, quotes or a leading dash.
// Forward slashes turn into backslashes, so C:/Users becomes C:\Users.
TEST(DesktopFileRevealerTest, ExplorerSelectsTheFileWithOneArgument) {
    const struct {
        QString path;
        QString argument;
    } cases[] = {
        {"C:/Users/Ana/Videos/pier at dusk.mp4",
         "/select,C:\\Users\\Ana\\Videos\\pier at dusk.mp4"},
        {"-rf \"quoted\" clip.mp4", "/select,-rf \"quoted\" clip.mp4"},
        {"D:\\Vid\u00E9os\\\u2014 final.mp4", "/select,D:\\Vid\u00E9os\\\u2014 final.mp4"},
    };
    for (const auto& c : cases) {
        test::RecordingLauncher launcher("true");
        RecordingUrlLauncher urls;
        auto revealer = DesktopFileRevealer::explorer(launcher, urls);
        const QFuture<void> shown = revealer->reveal(c.path);
        ASSERT_TRUE(test::awaitFuture(shown));
        EXPECT_EQ(launcher.program, "explorer.exe");
        EXPECT_EQ(launcher.arguments, QStringList{c.argument});
        EXPECT_EQ(revealer->placeName(), "Explorer");
        EXPECT_TRUE(urls.opened.isEmpty());
    }
}

TEST(DesktopFileRevealerTest, AnExplorerThatFailsOrIsMissingIsNoError) {
    // One substitute runs and exits with a failure code, the other can't start. The future must
    // finish normally in both cases.
    for (const char* substitute : {"false", "/nonexistent/orvella-no-explorer"}) {
        test::RecordingLauncher launcher(substitute);
        RecordingUrlLauncher urls;
        auto revealer = DesktopFileRevealer::explorer(launcher, urls);
        const QFuture<void> shown = revealer->reveal("C:/r.mp4");
        ASSERT_TRUE(test::awaitFuture(shown)) << substitute;
        EXPECT_FALSE(shown.isCanceled());
    }
}

// The freedesktop file manager interface, as Nautilus or Dolphin offer it.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Holds the last call only, as each ShowItems replaces the list.
    QStringList shown;
    QString startupId;

public slots:
    void ShowItems(const QStringList& uris, const QString& startup) {
        shown = uris;
        startupId = startup;
    }
};

class FreedesktopFileRevealerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.ok()) << bus.problem().toStdString(); }

    // Builds a new revealer for each call, so a test has to register its service before calling
    // this.
    void reveal(const QString& path) {
        auto revealer = DesktopFileRevealer::freedesktop(bus.connect(), launcher, urls);
        EXPECT_EQ(revealer->placeName(), "your file manager");
        const QFuture<void> shown = revealer->reveal(path);
        ASSERT_TRUE(test::awaitFuture(shown));
        EXPECT_FALSE(shown.isCanceled());
    }

    // Declared ahead of the other members, so the bus is destroyed after them.
    test::PrivateSessionBus bus;
    test::RecordingLauncher launcher{"true"};
    RecordingUrlLauncher urls;
    FakeFileManager manager;
};

TEST_F(FreedesktopFileRevealerTest, AsksTheFileManagerToShowTheItem) {
    QDBusConnection connection = bus.connect();
    // The object goes up before the name, so the service is complete once it can be found.
    ASSERT_TRUE(connection.registerObject("/org/freedesktop/FileManager1", &manager,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService("org.freedesktop.FileManager1"));

    reveal("/home/ana/Videos/pier at dusk #1.mp4");
    // The interface takes URIs, not paths. Spaces become %20 and # becomes %23, since a bare #
    // would start a fragment and cut the file name short.
    EXPECT_EQ(manager.shown, QStringList{"file:///home/ana/Videos/pier%20at%20dusk%20%231.mp4"});
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_EQ(launcher.starts, 0);
}

// The fake manager is never registered here. The fallback opens the parent folder and not the
// video, which would start a player instead.
TEST_F(FreedesktopFileRevealerTest, WithoutAFileManagerServiceOpensTheFolder) {
    reveal("/home/ana/Videos/pier.mp4");
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl::fromLocalFile("/home/ana/Videos")});
}

}  // namespace
}  // namespace orvella

#include "desktop_file_revealer_test.moc"
