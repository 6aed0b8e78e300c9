#include "infrastructure/platform/desktop_url_launcher.h"

#include <QDesktopServices>

namespace orvella {

bool DesktopUrlLauncher::openUrl(const QUrl& url) {
    // An empty or relative URL would be taken as a local file name.
    if (!url.isValid() || url.isRelative()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace orvella
