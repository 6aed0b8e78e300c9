/*
 * Opens a real host window with the studio inside and checks how the window first appears and how
 * a file request travels from the studio to the host's dialog and back. Both tests redirect
 * APPDATA before the window is created, then find the OrvellaApp by its object name among the
 * window's children. Showing and picking finish through the Qt event loop, so the tests wait for
 * results instead of reading them at once.
 */
#include "host/host_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/orvella_app.h"
#include "host/file_dialog_driver.h"
#include "support/future_test_support.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::waitUntil;

// The studio inside reads its library from APPDATA: a fresh folder per test,
// never the user's own.
class StudioDataFolder {
public:
    // The members read the old value before the body overwrites it. had_ is kept apart because
    // qgetenv gives an empty array both for an unset variable and for an empty one.
    StudioDataFolder() : previous_(qgetenv("APPDATA")), had_(qEnvironmentVariableIsSet("APPDATA")) {
        qputenv("APPDATA", folder_.path().toLocal8Bit());
    }
    ~StudioDataFolder() {
        if (had_) {
            qputenv("APPDATA", previous_);
        } else {
            qunsetenv("APPDATA");
        }
    }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
    bool had_;
};

// A failed creation is recorded here and gives null, so a caller must stop on null before using
// the window.
std::unique_ptr<HostWindow> openHost() {
    auto created = HostWindow::create("Orvella", {"--ignored"});
    EXPECT_TRUE(created.ok());
    return created.ok() ? std::move(created).value() : nullptr;
}

TEST(HostWindowTest, OpensMaximisedOnceTheApplicationIsInside) {
    StudioDataFolder data;
    auto host = openHost();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->isVisible()) << "shown before the first frame";
    ASSERT_TRUE(waitUntil([&] { return host->isVisible() && host->isMaximized(); }));

    EXPECT_EQ(host->windowTitle(), "Orvella");
    // While the window is maximised, this is the geometry it would return to.
    EXPECT_EQ(host->normalGeometry(), QRect(10, 10, 1280, 720));
    auto* root = host->findChild<OrvellaApp*>("orvellaApp");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->parentWidget(), host->view());
}

// The application's picker reaches the host's dialog over the channel and
// gets the chosen path back; a cancelled dialog is nothing chosen.
TEST(HostWindowTest, ApplicationPicksFilesThroughTheHostsDialog) {
    StudioDataFolder data;
    QTemporaryDir folder;
    const QString video = QDir(folder.path()).filePath("it's a clip.mp4");
    {
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto host = openHost();
    ASSERT_NE(host, nullptr);
    auto* root = host->findChild<OrvellaApp*>("orvellaApp");
    ASSERT_NE(root, nullptr);

    QTimer driver;
    bool cancelNext = false;
    // The picker calls below hold up the test until they are answered, so this timer looks for the
    // dialog every 10 ms and answers it from the event loop.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = host->findChild<QFileDialog*>("fileDialog");
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        if (cancelNext) {
            dialog->reject();
            return;
        }
        test::typeName(dialog, folder.path(), "it's a clip.mp4");
        test::pressAccept(dialog);
    });
    driver.start(10);

    const FilePickerReply chosen = test::awaitResult(root->services().filePicker.pickVideo());
    EXPECT_FALSE(chosen.error.has_value());
    EXPECT_EQ(chosen.paths, QStringList{video});

    cancelNext = true;
    const FilePickerReply cancelled = test::awaitResult(root->services().filePicker.pickProject());
    EXPECT_FALSE(cancelled.error.has_value());
    EXPECT_FALSE(cancelled.chosen());
}

}  // namespace
}  // namespace orvella
