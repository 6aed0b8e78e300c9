#pragma once

// Opens URLs with QDesktopServices: the default browser for web addresses
// (through the shell on Windows, xdg-open or the desktop portal on Linux).

#include "application/platform/url_launcher.h"

namespace orvella {

class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool openUrl(const QUrl& url) override;
};

}  // namespace orvella
