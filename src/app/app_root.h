#pragma once

// The top of the studio's widget tree. It owns the application's side of the
// platform (the file picker on the host's channel) and hands the services to
// the screens it shows.

#include <memory>

#include <QWidget>

#include "application/platform/platform_services.h"
#include "infrastructure/platform/channel_file_picker.h"

namespace orvella {

class AppRoot final : public QWidget {
    Q_OBJECT

public:
    AppRoot(BinaryMessenger& messenger, SecureKeyValueStore& secureStore, UrlLauncher& urlLauncher,
            QWidget* parent = nullptr);

    const PlatformServices& services() const { return services_; }

private:
    ChannelFilePicker filePicker_;
    PlatformServices services_;
};

}  // namespace orvella
