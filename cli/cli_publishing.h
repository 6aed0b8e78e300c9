#pragma once

// Publishing for the command-line tool: the studio's publishing engine with
// the same keychain entries, endpoints, OAuth clients ("oauth.local.json" in
// the working directory included) and upload records as the studio, a
// sign-in that prints its address (TerminalUrlLauncher), and no clipboard
// (the tool runs without a desktop session): the Instagram hand-off shows the
// file and leaves the caption out.

#include "application/publishing/publishing_services.h"
#include "application/system/environment.h"
#include "cli/terminal_url_launcher.h"
#include "domain/common/clock.h"
#include "infrastructure/platform/desktop_file_revealer.h"
#include "infrastructure/platform/keychain_key_value_store.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella::cli {

class CliPublishing {
public:
    // Both must outlive this object and every publish started through it.
    CliPublishing(const Console& console, const Environment& environment);
    ~CliPublishing();

    // A registry as a publishing screen of the studio builds one.
    PublishingServices build();

    const Clock& clock() const { return clock_; }

private:
    class NoClipboard;

    const Environment& environment_;
    SystemClock clock_;
    KeychainKeyValueStore keychain_;
    QtProcessLauncher launcher_;
    TerminalUrlLauncher browser_;
    std::unique_ptr<NoClipboard> clipboard_;
    DesktopFileRevealer revealer_;
};

}  // namespace orvella::cli
