#pragma once

// What the application reaches of the platform, bundled for the screens: the
// secure key-value store and the URL launcher the host registered, and the
// file picker that talks to the host's file-picker channel. The bundle holds
// references; whoever builds it keeps the services alive for the session.

#include "application/platform/file_picker.h"
#include "application/platform/secure_key_value_store.h"
#include "application/platform/url_launcher.h"

namespace orvella {

struct PlatformServices {
    SecureKeyValueStore& secureStore;
    UrlLauncher& urlLauncher;
    FilePicker& filePicker;
};

}  // namespace orvella
