// Checks the values compiled in from tests/fixtures/oauth_definitions.json.
#include <cstdio>
#include <map>
#include <string>

#include "infrastructure/publishing/oauth/oauth_build_settings.h"

int main() {
    // The secrets mix quotes, backslashes, a semicolon and UTF-8 bytes. The last literal is split
    // before the d because a hex escape swallows every hex digit after it, so \xB8d would be read
    // as one escape.
    const std::map<std::string, std::string> expected = {
        {"YOUTUBE_CLIENT_ID", "12345-test.apps.example"},
        {"YOUTUBE_CLIENT_SECRET", "test-\"quoted\"\\back\\slash;semi"},
        {"TIKTOK_CLIENT_KEY", ""},
        {"TIKTOK_CLIENT_SECRET",
         "\xC3\xBCn\xC3\xAF c\xC3\xB8"
         "d\xC3\xA9 \xE2\x9C\xA8"},
        {"INSTAGRAM_APP_ID", ""},
        {"INSTAGRAM_APP_SECRET", ""}};
    const auto compiled = orvella::OAuthBuildSettings::compiledIn();
    int failures = 0;
    for (const auto& [key, value] : expected) {
        if (compiled.value(key) != value) {
            std::fprintf(stderr, "%s came through wrong\n", key.c_str());
            ++failures;
        }
    }
    // The loop looks up expected keys only, so a surplus compiled-in setting shows up just here.
    if (compiled.values.size() != expected.size()) {
        std::fprintf(stderr, "%zu settings instead of %zu\n", compiled.values.size(),
                     expected.size());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
