#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QIcon>

#include "host/run_host.h"
#include "host/single_studio.h"
#include "host/windows/com_apartment.h"
#include "host/windows/win32_console.h"

#ifdef _WIN32
#include "host/windows/win32_file_association.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: orvella [PROJECT.orvproj]\n"
    "\n"
    "Starts the Orvella studio, or brings the running one to the front. Given a\n"
    "project file, the studio opens it (adding it to the library when it is new).\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

// --help and --version are answered before any window system is touched, so
// they work without a display. Nothing to answer: -1.
int answerInformationRequest(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            break;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orvella %s\n", ORVELLA_VERSION);
            return 0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    orvella::attachToConsole();
    if (const int answered = answerInformationRequest(argc, argv); answered >= 0) {
        return answered;
    }
    const orvella::ComApartment com;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setApplicationVersion(QStringLiteral(ORVELLA_VERSION));
    // Ties the window to its desktop entry, for its icon and name on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvella.Orvella"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvella/orvella.svg")));

    // Qt splits the command line by the platform's rules (CommandLineToArgvW
    // on Windows) and decodes it; the program name is not forwarded.
    const QStringList arguments = orvella::SingleStudio::absoluteArguments(
        QApplication::arguments().mid(1), QDir::currentPath());
    orvella::SingleStudio single(orvella::SingleStudio::linkForThisUser());
    switch (single.claim(arguments)) {
        case orvella::StudioInstanceLink::Claim::handedOver:
            return 0;
        case orvella::StudioInstanceLink::Claim::unavailable:
            std::fprintf(stderr,
                         "Orvella: the running studio did not answer, or its address could not "
                         "be made; this one starts on its own.\n");
            break;
        case orvella::StudioInstanceLink::Claim::first:
            break;
    }
#ifdef _WIN32
    orvella::ensureProjectFileTypeForUser(
        QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString());
#endif
    return orvella::runHost(arguments, &single);
}
