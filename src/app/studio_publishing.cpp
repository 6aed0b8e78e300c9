/*
 * Gathers what publishing screens need and hands out factories for them. Both the panel maker and
 * the accounts opener go through build(), which assembles services from the members kept here, so
 * screens opened at different times share one clipboard, launcher and revealer.
 */
#include "app/studio_publishing.h"

#include "application/library/studio_data_file.h"
#include "application/publishing/upload_session_store.h"
#include "infrastructure/publishing/publishing_registry.h"
#include "presentation/publishing/accounts_dialog.h"

namespace orvella {

// `revealer_` is built from `launcher_`, which works because the header declares `launcher_`
// first; members initialise in declaration order, whatever this list says.
StudioPublishing::StudioPublishing(SecureKeyValueStore& secureStore, UrlLauncher& urlLauncher,
                                   const Environment& environment, const Clock& clock,
                                   OAuthBuildSettings buildSettings)
    : secureStore_(secureStore),
      urlLauncher_(urlLauncher),
      environment_(environment),
      clock_(clock),
      buildSettings_(std::move(buildSettings)),
      revealer_(launcher_, urlLauncher) {}

// The endpoints, working directory and sessions file are worked out from the environment again on
// each call.
PublishingServices StudioPublishing::build() {
    return PublishingRegistry(
        {.secureStore = secureStore_,
         .urlLauncher = urlLauncher_,
         .clipboard = clipboard_,
         .fileRevealer = revealer_,
         .clock = clock_,
         .workingDirectory = environment_.workingDirectory(),
         .endpoints = PublishingEndpoints::fromEnvironment(environment_),
         .buildSettings = buildSettings_,
         .uploadSessionsFile = studioDataFile(environment_, UploadSessionStore::kFileName)});
}

MakePublishPanel StudioPublishing::panelMaker() {
    return [this](const QString& videoPath, const QString& initialTitle, QWidget* parent) {
        return new PublishPanel(build(),
                                {.clock = clock_,
                                 .notifications = notifier_,
                                 .urlLauncher = urlLauncher_,
                                 .revealPlace = revealer_.placeName()},
                                videoPath, initialTitle, parent);
    };
}

OpenAccounts StudioPublishing::accountsOpener() {
    // The dialog receives a callable rather than finished services; both lambdas hold `this`.
    return
        [this](QWidget* parent) { AccountsDialog::openOver(parent, [this] { return build(); }); };
}

}  // namespace orvella
