#pragma once

// The OAuth client ids and secrets compiled into the studio: the build reads
// them from the JSON file named by the CMake option
// ORVELLA_OAUTH_DEFINITIONS_FILE (an object with string members named like the
// keys below). Without the option every value is empty. No value is ever part
// of the source tree.

#include <map>
#include <string>
#include <string_view>

namespace orvella {

struct OAuthBuildSettings {
    static constexpr std::string_view kDefinitionsOption = "ORVELLA_OAUTH_DEFINITIONS_FILE";

    // By build-setting name: "YOUTUBE_CLIENT_ID", "YOUTUBE_CLIENT_SECRET",
    // "TIKTOK_CLIENT_KEY", "TIKTOK_CLIENT_SECRET", "INSTAGRAM_APP_ID",
    // "INSTAGRAM_APP_SECRET".
    std::map<std::string, std::string, std::less<>> values;

    // The value of one setting; empty when the build gave none.
    std::string value(std::string_view name) const {
        auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }

    // What this build was given (generated at configure time).
    static OAuthBuildSettings compiledIn();
};

}  // namespace orvella
