/*
 * Prints a sign-in address on standard error, then passes the same text to the desktop's opener
 * without waiting to see how that went. Invalid and relative URLs are refused before anything is
 * printed, so false also means that nothing was shown.
 */
#include "cli/terminal_url_launcher.h"

#include <QUrl>

#include "cli/console.h"

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#endif

namespace orvella::cli {

TerminalUrlLauncher::TerminalUrlLauncher(const Console& console, ProcessLauncher& launcher)
    : console_(console), launcher_(launcher) {}

bool TerminalUrlLauncher::openUrl(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) {
        return false;
    }
    // Percent-encoding keeps spaces and non-ASCII characters from breaking the address when it is
    // copied from the terminal.
    const QString address = url.toString(QUrl::FullyEncoded);
    if (url.isLocalFile()) {
        console_.errLine("Showing " + url.toLocalFile().toStdString());
    } else {
        console_.errLine("Open this address in a browser to sign in:\n  " + address.toStdString());
    }
#ifdef _WIN32
    ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(address.utf16()), nullptr, nullptr,
                  SW_SHOWNORMAL);
#else
#ifdef Q_OS_MACOS
    const QString program = QStringLiteral("open");
#else
    const QString program = QStringLiteral("xdg-open");
#endif
    // The opener hands the address on and leaves; it goes with its process.
    QProcess* opener = launcher_.start(program, {address}, this);
    connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    // A process that never started emits no finished signal, so this case needs its own deletion;
    // after a crash, finished still follows.
    connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            opener->deleteLater();
        }
    });
#endif
    return true;
}

}  // namespace orvella::cli
