/*
 * Assembles the services that publishing needs without a desktop session. The constructor wires
 * the terminal sign-in, the refusing clipboard and the file revealer together, and build() passes
 * them to a PublishingRegistry along with paths and endpoints read from the environment.
 */
#include "cli/cli_publishing.h"

#include "application/library/studio_data_file.h"
#include "application/platform/text_clipboard.h"
#include "application/publishing/upload_session_store.h"
#include "infrastructure/publishing/publishing_registry.h"

namespace orvella::cli {

class CliPublishing::NoClipboard final : public TextClipboard {
public:
    bool setText(const QString&) override { return false; }
};

// Members initialise in the header's declaration order, which must keep launcher_ before browser_
// and both before revealer_.
CliPublishing::CliPublishing(const Console& console, const Environment& environment)
    : environment_(environment),
      browser_(console, launcher_),
      clipboard_(std::make_unique<NoClipboard>()),
      revealer_(launcher_, browser_) {}

// Defined here because unique_ptr can only delete NoClipboard where its definition is visible.
CliPublishing::~CliPublishing() = default;

PublishingServices CliPublishing::build() {
    return PublishingRegistry(
        {.secureStore = keychain_,
         .urlLauncher = browser_,
         .clipboard = *clipboard_,
         .fileRevealer = revealer_,
         .clock = clock_,
         .workingDirectory = environment_.workingDirectory(),
         .endpoints = PublishingEndpoints::fromEnvironment(environment_),
         .buildSettings = OAuthBuildSettings::compiledIn(),
         .uploadSessionsFile = studioDataFile(environment_, UploadSessionStore::kFileName)});
}

}  // namespace orvella::cli
