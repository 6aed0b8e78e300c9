#pragma once

// The application's entry point, called by the host once its window and the
// engine's view exist and the platform plugins are registered.

#include <QStringList>

#include "app/app_export.h"
#include "application/platform/secure_key_value_store.h"
#include "application/platform/url_launcher.h"
#include "domain/common/result.h"
#include "infrastructure/channel/binary_messenger.h"

class QWidget;

namespace orvella {

// What the host hands over. Everything is the host's and outlives the view.
struct AppLaunch {
    // The host window's client area; the application fills it.
    QWidget& view;
    // Carries the application's channels (the file picker) to the host.
    BinaryMessenger& messenger;
    // The plugins the host registered.
    SecureKeyValueStore& secureStore;
    UrlLauncher& urlLauncher;
    // The command line without the program name, file paths absolute: the
    // first argument that is not an option is a project file to open; the
    // rest is ignored. Later starts' command lines arrive on the channel
    // "orvella/studio_requests" (StudioRequestChannel).
    QStringList arguments;
};

// Builds the studio's root inside `launch.view`. The root lives as a child of
// the view. Fails with a sentence when the root cannot be built.
ORVELLA_APP_EXPORT Status appMain(const AppLaunch& launch);

}  // namespace orvella
