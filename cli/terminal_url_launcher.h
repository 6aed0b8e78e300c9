#pragma once

// How the command-line tool opens a sign-in page: it prints the address on
// standard error, for a machine without a desktop (the page can be opened
// on any browser that can reach this machine's loopback address, through a
// forwarded port for example), and asks the desktop to open it: "xdg-open"
// elsewhere, the shell's handler for the address on Windows, "open" on
// macOS. Printing is what counts: the answer is true once the address is
// printed, whatever the desktop did.

#include <QObject>

#include "application/platform/url_launcher.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella::cli {

class Console;

class TerminalUrlLauncher final : public QObject, public UrlLauncher {
public:
    // Both must outlive the launcher.
    TerminalUrlLauncher(const Console& console, ProcessLauncher& launcher);

    bool openUrl(const QUrl& url) override;

private:
    const Console& console_;
    ProcessLauncher& launcher_;
};

}  // namespace orvella::cli
