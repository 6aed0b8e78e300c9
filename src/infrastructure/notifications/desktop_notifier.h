#pragma once

// Raises a desktop notification when long work ends while the user may be
// looking elsewhere. A courtesy: nothing waits for it, and it never reports
// an error.
//
// On Windows it starts PowerShell with a one-line toast script (through the
// ProcessLauncher, so the exact arguments are visible to tests). On Linux it
// calls org.freedesktop.Notifications.Notify on the session bus as "Orvella";
// without a notification service nothing is shown. Each call stands alone:
// several may be in flight at once.

#include <functional>
#include <memory>
#include <optional>

#include <QFuture>
#include <QObject>
#include <QString>

#ifdef ORVELLA_HAS_DBUS
#include <QDBusConnection>
#endif

#include "application/platform/desktop_notifications.h"
#include "infrastructure/process/process_launcher.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class DesktopNotifier final : public QObject, public DesktopNotifications {
public:
    // The system's own notifications: toasts on Windows, the session bus's
    // notification service elsewhere.
    explicit DesktopNotifier(ProcessLauncher& launcher, QObject* parent = nullptr);

    // Windows toasts through `launcher`, on any system.
    static std::unique_ptr<DesktopNotifier> windowsToasts(ProcessLauncher& launcher);
#ifdef ORVELLA_HAS_DBUS
    // Freedesktop notifications over `bus`.
    static std::unique_ptr<DesktopNotifier> freedesktop(const QDBusConnection& bus);
#endif

    // `title` is the emphasised first line, `body` the second. The future
    // finishes when the attempt is over: PowerShell has ended or could not
    // start, or the notification service has answered or is not there.
    // Callers need not wait for it.
    QFuture<void> show(const QString& title, const QString& body) override;

private:
    enum class Route { none, windowsToast, freedesktop };

    explicit DesktopNotifier(Route route, ProcessLauncher* launcher);

    using Done = std::function<void()>;

    void showWindowsToast(const QString& title, const QString& body, Done done);
#ifdef ORVELLA_HAS_DBUS
    void showFreedesktop(const QString& title, const QString& body, Done done);
    void notify(const QString& title, const QString& body, bool bodyMarkup, Done done);
#endif

    // A toast script that hangs is stopped after this long.
    static constexpr std::chrono::seconds kToastLimit{30};

    Route route_;
    std::optional<ProcessRunner> runner_;  // with a launcher only
#ifdef ORVELLA_HAS_DBUS
    std::optional<QDBusConnection> bus_;
#endif
};

}  // namespace orvella
