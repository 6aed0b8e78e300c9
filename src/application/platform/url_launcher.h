#pragma once

// Opens a URL with the system's default handler (the browser for http/https).

#include <QUrl>

namespace orvella {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // False when the system could not hand the URL to any program.
    virtual bool openUrl(const QUrl& url) = 0;
};

}  // namespace orvella
