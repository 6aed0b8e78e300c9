/*
 * Checks both desktop notifiers from the call to show() to what leaves the program. The Windows
 * one is given a launcher that records the requested program and runs a substitute, so no
 * PowerShell is needed. The freedesktop one talks over a private session bus to a fake service
 * that stores what it receives. In either case a notification that can't be shown must still end
 * in a finished future that is not cancelled.
 */
#include "infrastructure/notifications/desktop_notifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>

#include <gtest/gtest.h>

#include "infrastructure/notifications/windows_toast_script.h"
#include "support/future_test_support.h"
#include "support/private_session_bus.h"
#include "support/recording_launcher.h"

namespace orvella {
namespace {

using test::RecordingLauncher;

TEST(DesktopNotifierTest, WindowsToastStartsPowerShellWithTheToastArguments) {
    RecordingLauncher launcher("true");
    auto notifier = DesktopNotifier::windowsToasts(launcher);
    const QFuture<void> shown = notifier->show("Export complete", "It's \"cut\" & <final>");
    ASSERT_TRUE(test::awaitFuture(shown));
    EXPECT_FALSE(shown.isCanceled());

    EXPECT_EQ(launcher.program, "powershell");
    // The expected list comes from the same function that builds the script, so this test covers
    // only the hand-over to the launcher. The script's exact text is checked in the toast script
    // tests.
    QStringList expected;
    for (const auto& argument :
         windowsToastArguments("Export complete", "It's \"cut\" & <final>")) {
        expected.append(QString::fromStdString(argument));
    }
    EXPECT_EQ(launcher.arguments, expected);
}

TEST(DesktopNotifierTest, ProgramsThatFailOrCannotStartEndQuietly) {
    // The first substitute starts and exits with a failure code, the second can't be started at
    // all. Both paths must finish the future.
    for (const char* substitute : {"false", "/nonexistent/orvella-no-powershell"}) {
        RecordingLauncher launcher(substitute);
        auto notifier = DesktopNotifier::windowsToasts(launcher);
        const QFuture<void> shown = notifier->show("Upload failed - TikTok", "Network error");
        ASSERT_TRUE(test::awaitFuture(shown)) << substitute;
        EXPECT_FALSE(shown.isCanceled()) << substitute;
    }
}

TEST(DesktopNotifierTest, EachCallStartsItsOwnProcess) {
    RecordingLauncher launcher("true");
    auto notifier = DesktopNotifier::windowsToasts(launcher);
    // Both calls are made before either is awaited, so the second must not replace or wait on the
    // first.
    const QFuture<void> first = notifier->show("Render complete", "a.mp4");
    const QFuture<void> second = notifier->show("Render complete", "b.mp4");
    ASSERT_TRUE(test::awaitFuture(first));
    ASSERT_TRUE(test::awaitFuture(second));
    EXPECT_EQ(launcher.starts, 2);
}

// The freedesktop notification service, as a desktop provides it.
class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Set this before calling show(), since the notifier's choice to escape the body depends on
    // it.
    QStringList capabilities;
    QVariantList lastCall;
    int calls = 0;

public slots:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout) {
        ++calls;
        // Kept in the order of the D-Bus parameters, so index 3 is the summary and index 4 the
        // body.
        lastCall = {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout};
        return 42;
    }
};

class FreedesktopNotifierTest : public ::testing::Test {
protected:
    test::PrivateSessionBus bus;
    FakeNotificationService service;

    // A failed assertion here keeps the test body from running without a bus.
    void SetUp() override { ASSERT_TRUE(bus.ok()) << bus.problem().toStdString(); }

    void provideService() {
        QDBusConnection connection = bus.connect();
        // The object is registered before the service name, so a caller that finds the name also
        // finds the object behind it.
        ASSERT_TRUE(connection.registerObject("/org/freedesktop/Notifications", &service,
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(connection.registerService("org.freedesktop.Notifications"));
    }

    void show(const QString& title, const QString& body) {
        auto notifier = DesktopNotifier::freedesktop(bus.connect());
        const QFuture<void> shown = notifier->show(title, body);
        ASSERT_TRUE(test::awaitFuture(shown));
        EXPECT_FALSE(shown.isCanceled());
    }
};

TEST_F(FreedesktopNotifierTest, NotifiesAsOrvella) {
    provideService();
    show("Render complete", "beach_shorts.mp4 & 2 more <done>");
    ASSERT_EQ(service.calls, 1);
    // With no capabilities reported, the body arrives unescaped. By the notification standard, 0
    // means that no earlier notification is replaced, and -1 leaves the display time to the
    // server.
    EXPECT_EQ(service.lastCall, (QVariantList{"Orvella", 0U, "orvella", "Render complete",
                                              "beach_shorts.mp4 & 2 more <done>", QStringList(),
                                              QVariantMap{{"desktop-entry", "orvella"}}, -1}));
}

TEST_F(FreedesktopNotifierTest, EscapesTheBodyForServersThatReadMarkup) {
    service.capabilities = {"body", "body-markup"};
    provideService();
    show("Export failed", "a < b & \"c\"");
    ASSERT_EQ(service.calls, 1);
    EXPECT_EQ(service.lastCall.value(3).toString(), "Export failed");
    // Only the body is escaped, because the standard allows markup there and not in the summary.
    // Here < becomes &lt;, & becomes &amp; and each quote becomes &quot;.
    EXPECT_EQ(service.lastCall.value(4).toString(), "a &lt; b &amp; &quot;c&quot;");
}

TEST_F(FreedesktopNotifierTest, WithoutAServiceNothingIsShownAndNothingFails) {
    // The fake exists but is not registered on the bus, so its call count must stay at 0.
    show("Upload complete - YouTube Short", "done");
    EXPECT_EQ(service.calls, 0);

    // A name that was never connected gives a disconnected connection. The future is checked at
    // once, without running an event loop.
    auto notifier = DesktopNotifier::freedesktop(QDBusConnection("orvella-never-connected"));
    EXPECT_TRUE(notifier->show("t", "b").isFinished()) << "a missing bus ends at once";
}

}  // namespace
}  // namespace orvella

#include "desktop_notifier_test.moc"
