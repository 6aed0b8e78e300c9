/*
 * Shows a file through one of three routes fixed at construction: Explorer, the file manager's
 * D-Bus interface, or opening the containing folder. The folder route also serves as the fallback
 * when the bus is not connected or the call fails. Failures do not reach the caller, since the
 * returned future carries no value.
 */
#include "infrastructure/platform/desktop_file_revealer.h"

#include <QFileInfo>
#include <QUrl>

#ifdef ORVELLA_HAS_DBUS
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#endif

#include "application/async/ready_future.h"
#include "application/async/shared_promise.h"
#include "application/platform/url_launcher.h"
#include "infrastructure/platform/explorer_select.h"

namespace orvella {

// Used by the factories. It leaves the bus unset, so a freedesktop revealer falls back to the
// folder until a bus is assigned.
DesktopFileRevealer::DesktopFileRevealer(Route route, ProcessLauncher& launcher,
                                         UrlLauncher& urlLauncher)
    : route_(route), urlLauncher_(urlLauncher), runner_(launcher) {}

DesktopFileRevealer::DesktopFileRevealer(ProcessLauncher& launcher, UrlLauncher& urlLauncher,
                                         QObject* parent)
    : QObject(parent), route_(Route::folder), urlLauncher_(urlLauncher), runner_(launcher) {
#if defined(Q_OS_WIN)
    // Replaces the folder route set in the initialiser list, which stays in force on systems that
    // match neither branch.
    route_ = Route::explorer;
#elif defined(ORVELLA_HAS_DBUS)
    route_ = Route::freedesktop;
    bus_ = QDBusConnection::sessionBus();
#endif
}

std::unique_ptr<DesktopFileRevealer> DesktopFileRevealer::explorer(ProcessLauncher& launcher,
                                                                   UrlLauncher& urlLauncher) {
    return std::unique_ptr<DesktopFileRevealer>(
        new DesktopFileRevealer(Route::explorer, launcher, urlLauncher));
}

#ifdef ORVELLA_HAS_DBUS
std::unique_ptr<DesktopFileRevealer> DesktopFileRevealer::freedesktop(const QDBusConnection& bus,
                                                                      ProcessLauncher& launcher,
                                                                      UrlLauncher& urlLauncher) {
    std::unique_ptr<DesktopFileRevealer> revealer(
        new DesktopFileRevealer(Route::freedesktop, launcher, urlLauncher));
    revealer->bus_ = bus;
    return revealer;
}
#endif

QString DesktopFileRevealer::placeName() const {
    return route_ == Route::explorer ? QStringLiteral("Explorer")
                                     : QStringLiteral("your file manager");
}

void DesktopFileRevealer::openFolder(const QString& path) {
    // Opens the parent directory, not the file: /clips/a.mp4 opens /clips. The launcher's result
    // is ignored.
    urlLauncher_.openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

QFuture<void> DesktopFileRevealer::reveal(const QString& path) {
    if (route_ == Route::explorer) {
        const QString argument = QString::fromStdString(explorerSelectArgument(path.toStdString()));
        // The outcome is dropped, so a failed start or a timeout looks the same to the caller as
        // success.
        return runner_
            .run(QString::fromUtf8(kExplorerProgram.data(), kExplorerProgram.size()), {argument},
                 kExplorerLimit)
            .then([](const ProcessOutcome&) {});
    }
#ifdef ORVELLA_HAS_DBUS
    // The connection is tested on each call, so a bus lost after construction leads to the folder
    // instead.
    if (route_ == Route::freedesktop && bus_ && bus_->isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // The interface takes URIs, so the path is made absolute and percent-encoded: my file.mp4
        // ends as my%20file.mp4.
        const QString uri =
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
        // ShowItems expects a list of URIs and a startup id, which is left empty here.
        call << QStringList{uri} << QString();
        SharedPromise<std::monostate> done;
        // The watcher is a child of the revealer, so destroying the revealer drops the pending
        // answer and the folder fallback with it.
        auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, path, done] {
            // Deletion is deferred because this runs inside the watcher's own signal, and its
            // error is still read below.
            watcher->deleteLater();
            if (watcher->isError()) {
                openFolder(path);
            }
            done.settle({});
        });
        return done.future().then([](const std::monostate&) {});
    }
#endif
    openFolder(path);
    return readyFuture();
}

}  // namespace orvella
