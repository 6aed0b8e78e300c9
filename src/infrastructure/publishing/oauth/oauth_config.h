#pragma once

// Where each destination's OAuth client configuration comes from.
//
// The built-in configuration carries what the build was given
// (OAuthBuildSettings). A destination whose built-in client is complete uses
// it and nothing else; otherwise the optional "oauth.local.json" in the
// working directory is read (afresh on every call) and, when it is a JSON
// object, its configuration is used even if that is incomplete. The file's
// keys are the build-setting names; only string values count, trimmed.
// Endpoints and scopes are fixed per destination, whatever the source.

#include <QString>

#include "domain/common/json_value.h"
#include "domain/publishing/oauth_client_config.h"
#include "domain/publishing/publish_target.h"
#include "infrastructure/publishing/oauth/oauth_build_settings.h"
#include "infrastructure/publishing/publishing_endpoints.h"

namespace orvella {

class OAuthConfig {
public:
    static constexpr const char* kLocalFileName = "oauth.local.json";

    // The names of a destination's id and secret, in the build and the file.
    struct ClientKeys {
        std::string_view id;
        std::string_view secret;
    };
    static ClientKeys clientKeysFor(PublishTarget target);

    OAuthConfig(OAuthBuildSettings builtIn, PublishingEndpoints endpoints,
                QString workingDirectory);

    OAuthClientConfig resolveForTarget(PublishTarget target) const;
    OAuthClientConfig builtInForTarget(PublishTarget target) const;
    // `json` is one object; anything else gives an empty id and secret.
    OAuthClientConfig fromJsonForTarget(PublishTarget target, const JsonValue& json) const;

private:
    std::optional<OAuthClientConfig> fromLocalFile(PublishTarget target) const;
    OAuthClientConfig withClient(PublishTarget target, std::string id, std::string secret) const;

    OAuthBuildSettings builtIn_;
    PublishingEndpoints endpoints_;
    QString localFilePath_;
};

}  // namespace orvella
