#include "app/studio_publishing.h"

namespace orvella {

StudioPublishing::StudioPublishing(const PlatformServices& services, const Environment& environment)
    : services_(services), environment_(environment), revealer_(launcher_, services.urlLauncher) {}

PublishingServices StudioPublishing::build() {
    return PublishingRegistry({.secureStore = services_.secureStore,
                               .urlLauncher = services_.urlLauncher,
                               .clipboard = clipboard_,
                               .fileRevealer = revealer_,
                               .clock = clock_,
                               .workingDirectory = environment_.workingDirectory(),
                               .endpoints = PublishingEndpoints::fromEnvironment(environment_),
                               .buildSettings = OAuthBuildSettings::compiledIn()});
}

}  // namespace orvella
