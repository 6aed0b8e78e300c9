/*
 * Opens the host window and stays in the event loop until it ends, reporting a missing screen or a
 * failed window on stderr with exit code 1.
 */
#include "host/run_host.h"

#include <cstdio>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "host/host_window.h"
#include "host/single_studio.h"

namespace orvella {

int runHost(const QStringList& arguments, SingleStudio* single) {
    if (QGuiApplication::primaryScreen() == nullptr) {
        std::fprintf(stderr, "Orvella: there is no screen to open the window on.\n");
        return 1;
    }
    auto window = HostWindow::create(QStringLiteral("Orvella"), arguments);
    if (!window) {
        std::fprintf(stderr, "Orvella: %s\n", window.message().c_str());
        return 1;
    }
    // Connected before exec(): SingleStudio queues requested() to the event loop, so a request
    // still waiting there when the loop starts finds the window.
    if (single != nullptr) {
        QObject::connect(single, &SingleStudio::requested, window->get(), &HostWindow::deliver);
    }
    // Closing the one window ends the event loop (quit on last window closed).
    const int code = QApplication::exec();
    return code;
}

}  // namespace orvella
