/*
 * Shows a desktop notification by one of two routes, a PowerShell toast script or the freedesktop
 * D-Bus service, and reports the end of the attempt through a future. The route is fixed at
 * construction, and show hands a completion callback down the chosen path. On D-Bus that path is
 * two calls in a row: the server's capabilities, then the notification itself. Failures finish the
 * future in the same way as success, so a finished future does not prove that anything was
 * displayed.
 */
#include "infrastructure/notifications/desktop_notifier.h"

#include <QPromise>

#ifdef ORVELLA_HAS_DBUS
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#include "infrastructure/notifications/windows_toast_script.h"

namespace orvella {
namespace {

#ifdef ORVELLA_HAS_DBUS
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Runs `then` with the reply once `call` is answered (or fails).
void whenAnswered(const QDBusPendingCall& call, QObject* context,
                  std::function<void(const QDBusPendingCall&)> then) {
    // The watcher is a child of the context, and the context also guards the connection. If the
    // context goes first, the callback is dropped without running.
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, then = std::move(then)] {
                         // The watcher is emitting this signal, so it must not be deleted
                         // directly. Deferred deletion also keeps it valid for the callback on the
                         // next line.
                         watcher->deleteLater();
                         then(*watcher);
                     });
}
#endif

}  // namespace

// The windowsToast route needs a launcher, since showing a toast uses the runner without testing
// for it; the freedesktop route works with null.
DesktopNotifier::DesktopNotifier(Route route, ProcessLauncher* launcher) : route_(route) {
    if (launcher != nullptr) {
        runner_.emplace(*launcher);
    }
}

DesktopNotifier::DesktopNotifier(ProcessLauncher& launcher, QObject* parent)
    : QObject(parent), route_(Route::none) {
    runner_.emplace(launcher);
#if defined(Q_OS_WIN)
    route_ = Route::windowsToast;
#elif defined(ORVELLA_HAS_DBUS)
    route_ = Route::freedesktop;
    bus_ = QDBusConnection::sessionBus();
#endif
}

std::unique_ptr<DesktopNotifier> DesktopNotifier::windowsToasts(ProcessLauncher& launcher) {
    return std::unique_ptr<DesktopNotifier>(new DesktopNotifier(Route::windowsToast, &launcher));
}

#ifdef ORVELLA_HAS_DBUS
std::unique_ptr<DesktopNotifier> DesktopNotifier::freedesktop(const QDBusConnection& bus) {
    std::unique_ptr<DesktopNotifier> notifier(new DesktopNotifier(Route::freedesktop, nullptr));
    notifier->bus_ = bus;
    return notifier;
}
#endif

QFuture<void> DesktopNotifier::show(const QString& title, const QString& body) {
    // The promise lives in the continuations; if they are dropped (the
    // notifier went first) the future ends cancelled.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    // Callbacks are copied along the way, while a QPromise can only be moved, so the copies share
    // one promise. Each path must call this exactly once.
    Done done = [promise] { promise->finish(); };
    if (route_ == Route::windowsToast) {
        showWindowsToast(title, body, std::move(done));
        return future;
    }
#ifdef ORVELLA_HAS_DBUS
    if (route_ == Route::freedesktop) {
        showFreedesktop(title, body, std::move(done));
        return future;
    }
#endif
    // With no route to use, the future is already finished when it is returned.
    done();
    return future;
}

void DesktopNotifier::showWindowsToast(const QString& title, const QString& body, Done done) {
    QStringList arguments;
    for (const auto& argument : windowsToastArguments(title.toStdString(), body.toStdString())) {
        arguments.append(QString::fromStdString(argument));
    }
    // Output is ignored; the runner reads it so a chatty script never blocks
    // on a full pipe, and ends the attempt exactly once.
    runner_
        ->run(QString::fromUtf8(kPowerShellProgram.data(), kPowerShellProgram.size()), arguments,
              kToastLimit)
        .then(this, [done = std::move(done)](const ProcessOutcome&) { done(); });
}

#ifdef ORVELLA_HAS_DBUS
void DesktopNotifier::showFreedesktop(const QString& title, const QString& body, Done done) {
    // Without a session bus no reply would ever come, so the attempt ends here.
    if (!bus_ || !bus_->isConnected()) {
        done();
        return;
    }
    // A server that reads markup in the body needs &, < and > escaped; one
    // that does not would show the entities, so ask first.
    QDBusMessage capabilities =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, "GetCapabilities");
    whenAnswered(bus_->asyncCall(capabilities), this,
                 [this, title, body, done = std::move(done)](const QDBusPendingCall& call) {
                     QDBusPendingReply<QStringList> reply = call;
                     // When the capabilities call fails, Notify is not tried either.
                     if (reply.isError()) {
                         done();
                         return;
                     }
                     notify(title, body, reply.value().contains("body-markup"), done);
                 });
}

void DesktopNotifier::notify(const QString& title, const QString& body, bool bodyMarkup,
                             Done done) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
    const QVariantMap hints{{"desktop-entry", QStringLiteral("orvella")}};
    // Argument order and types must match the Notify signature, which is why the id is unsigned.
    // An id of 0 replaces no earlier notification, the empty list offers no actions, and -1 leaves
    // the display time to the server.
    message << QStringLiteral("Orvella") << 0U << QStringLiteral("orvella") << title
            << (bodyMarkup ? body.toHtmlEscaped() : body) << QStringList() << hints << -1;
    whenAnswered(bus_->asyncCall(message), this,
                 [done = std::move(done)](const QDBusPendingCall&) { done(); });
}
#endif

}  // namespace orvella
