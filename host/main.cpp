#include <QApplication>
#include <QIcon>

#include "host/run_host.h"
#include "host/windows/com_apartment.h"
#include "host/windows/win32_console.h"

int main(int argc, char* argv[]) {
    orvella::attachToConsole();
    const orvella::ComApartment com;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setApplicationVersion(QStringLiteral(ORVELLA_VERSION));
    // Ties the window to orvella.desktop, for its icon and name on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvella"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvella/orvella.svg")));

    // Qt splits the command line by the platform's rules (CommandLineToArgvW
    // on Windows) and decodes it; the program name is not forwarded.
    return orvella::runHost(QApplication::arguments().mid(1));
}
