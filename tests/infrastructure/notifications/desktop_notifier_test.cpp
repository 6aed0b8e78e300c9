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

struct EscapeCase {
    const char* text;
    const char* escaped;
};

class EscapeXmlTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeXmlTest, EscapesForXmlInsideASingleQuotedString) {
    EXPECT_EQ(escapeXml(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeXmlTest,
    ::testing::Values(EscapeCase{"'\"&<>", "&apos;&quot;&amp;&lt;&gt;"},
                      EscapeCase{"&amp;", "&amp;amp;"},  // escaped again, so shown as written
                      EscapeCase{"&lt;b&gt;", "&amp;lt;b&amp;gt;"},
                      EscapeCase{"Director\xE2\x80\x99s cut.mp4", "Director&#8217;s cut.mp4"},
                      EscapeCase{"\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9A\xE2\x80\x9B",
                                 "&#8216;&#8217;&#8218;&#8219;"},
                      EscapeCase{"\xE2\x80\x9C"
                                 "double"
                                 "\xE2\x80\x9D",
                                 "\xE2\x80\x9C"
                                 "double"
                                 "\xE2\x80\x9D"},
                      EscapeCase{"", ""},
                      EscapeCase{"C:\\clips\\beach.mov", "C:\\clips\\beach.mov"},
                      EscapeCase{"$(Remove-Item x); `n", "$(Remove-Item x); `n"}));

TEST(DesktopNotifierTest, WindowsToastStartsPowerShellWithExactlySixArguments) {
    RecordingLauncher launcher("true");
    auto notifier = DesktopNotifier::windowsToasts(launcher);
    const QFuture<void> shown = notifier->show("Export complete", "It's \"cut\" & <final>");
    ASSERT_TRUE(test::awaitFuture(shown));
    EXPECT_FALSE(shown.isCanceled());

    EXPECT_EQ(launcher.program, "powershell");
    const QString script =
        "$null = [Windows.UI.Notifications.ToastNotificationManager, Windows.UI.Notifications, "
        "ContentType = WindowsRuntime];$xml = New-Object Windows.Data.Xml.Dom.XmlDocument;"
        "$xml.LoadXml('<toast><visual><binding template=\"ToastGeneric\"><text>Export "
        "complete</text><text>It&apos;s &quot;cut&quot; &amp; &lt;final&gt;</text></binding>"
        "</visual></toast>');$toast = New-Object Windows.UI.Notifications.ToastNotification "
        "$xml;[Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier('Orvella')"
        ".Show($toast);";
    EXPECT_EQ(launcher.arguments, (QStringList{"-NoProfile", "-NonInteractive", "-WindowStyle",
                                               "Hidden", "-Command", script}));
}

TEST(DesktopNotifierTest, EmptyBodyStillMakesTwoTextLines) {
    RecordingLauncher launcher("true");
    auto notifier = DesktopNotifier::windowsToasts(launcher);
    ASSERT_TRUE(test::awaitFuture(notifier->show("Render failed", "")));
    EXPECT_TRUE(launcher.arguments.last().contains("<text>Render failed</text><text></text>"));
}

TEST(DesktopNotifierTest, ProgramsThatFailOrCannotStartEndQuietly) {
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
    QStringList capabilities;
    QVariantList lastCall;
    int calls = 0;

public slots:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout) {
        ++calls;
        lastCall = {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout};
        return 42;
    }
};

class FreedesktopNotifierTest : public ::testing::Test {
protected:
    test::PrivateSessionBus bus;
    FakeNotificationService service;

    void SetUp() override { ASSERT_TRUE(bus.ok()) << bus.problem().toStdString(); }

    void provideService() {
        QDBusConnection connection = bus.connect();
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
    EXPECT_EQ(service.lastCall.value(4).toString(), "a &lt; b &amp; &quot;c&quot;");
}

TEST_F(FreedesktopNotifierTest, WithoutAServiceNothingIsShownAndNothingFails) {
    show("Upload complete - YouTube Short", "done");
    EXPECT_EQ(service.calls, 0);

    auto notifier = DesktopNotifier::freedesktop(QDBusConnection("orvella-never-connected"));
    EXPECT_TRUE(notifier->show("t", "b").isFinished()) << "a missing bus ends at once";
}

}  // namespace
}  // namespace orvella

#include "desktop_notifier_test.moc"
