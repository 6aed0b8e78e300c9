// orvella-cli: renders projects and shorts from a shell (see orvella_cli.h).

#include <QCoreApplication>

#include "cli/orvella_cli.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvella-cli"));
    return orvella::cli::runOrvellaCli(QCoreApplication::arguments().mid(1));
}
