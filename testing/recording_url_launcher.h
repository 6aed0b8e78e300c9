#pragma once

#include <QList>
#include <QUrl>

#include "application/platform/url_launcher.h"

namespace orvella {

// A UrlLauncher that opens nothing: it keeps every URL it is asked to open
// and answers `opens`.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return opens;
    }

    QList<QUrl> opened;
    bool opens = true;
};

}  // namespace orvella
