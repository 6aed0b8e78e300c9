#pragma once

// The OAuth client of one destination: who the studio is to the platform and
// where its sign-in and token endpoints are.

#include <string>
#include <string_view>
#include <vector>

namespace orvella {

struct OAuthClientConfig {
    std::string clientId;      // TikTok's client key, Instagram's app id
    std::string clientSecret;  // Instagram's app secret
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
    std::vector<std::string> scopes;

    // Both the id and the secret hold a value: not blank and not a template
    // placeholder starting with "REPLACE_WITH".
    bool isConfigured() const {
        return hasConfiguredValue(clientId) && hasConfiguredValue(clientSecret);
    }

    friend bool operator==(const OAuthClientConfig&, const OAuthClientConfig&) = default;

private:
    static bool hasConfiguredValue(std::string_view value);
};

}  // namespace orvella
