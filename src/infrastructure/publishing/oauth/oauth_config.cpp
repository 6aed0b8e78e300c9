/*
 * Joins a client id and secret, taken from the build or from the local file, with the endpoints
 * and scopes fixed here for each destination. resolveForTarget is the usual way in: it takes the
 * built-in client when that is complete and opens the file only otherwise. Both sources look up
 * the key names given by clientKeysFor and end in withClient, so they differ in nothing but the id
 * and secret. The methods are const and cache nothing.
 */
#include "infrastructure/publishing/oauth/oauth_config.h"

#include <QDir>
#include <QFile>

#include "domain/common/text.h"

namespace orvella {
namespace {

// A configuration file of a few hundred bytes; refuse to read a huge one.
constexpr qint64 kMaxLocalFileBytes = 1024 * 1024;

// A member's trimmed text when it is a JSON string, else empty.
std::string stringValue(const JsonValue& object, std::string_view key) {
    const JsonValue value = object[key];
    // Text of white space alone ends up empty, just like a member that is not a string: " abc "
    // gives "abc", while the number 123 gives "".
    return value.isString() ? std::string(trimWhiteSpace(value.asString())) : std::string();
}

}  // namespace

// The views point at string literals, so the returned names stay valid for the whole run. The
// switch has no default, which lets a compiler warn when a new destination is not handled.
OAuthConfig::ClientKeys OAuthConfig::clientKeysFor(PublishTarget target) {
    switch (target) {
        case PublishTarget::youtubeShort:
            return {"YOUTUBE_CLIENT_ID", "YOUTUBE_CLIENT_SECRET"};
        case PublishTarget::tiktok:
            return {"TIKTOK_CLIENT_KEY", "TIKTOK_CLIENT_SECRET"};
        case PublishTarget::instagramReel:
            return {"INSTAGRAM_APP_ID", "INSTAGRAM_APP_SECRET"};
    }
    return {};
}

OAuthConfig::OAuthConfig(OAuthBuildSettings builtIn, PublishingEndpoints endpoints,
                         QString workingDirectory)
    : builtIn_(std::move(builtIn)),
      endpoints_(std::move(endpoints)),
      localFilePath_(QDir(workingDirectory).filePath(QString::fromLatin1(kLocalFileName))) {}

OAuthClientConfig OAuthConfig::withClient(PublishTarget target, std::string id,
                                          std::string secret) const {
    // Each endpoint is a base address plus a path that starts with "/", so the bases must come
    // without a trailing slash. Scopes stay a list because the separator is chosen only when the
    // sign-in query is built.
    OAuthClientConfig config{.clientId = std::move(id), .clientSecret = std::move(secret)};
    switch (target) {
        case PublishTarget::youtubeShort:
            config.authorizationEndpoint =
                (endpoints_.googleAccounts + "/o/oauth2/v2/auth").toStdString();
            config.tokenEndpoint = (endpoints_.googleOAuth + "/token").toStdString();
            config.scopes = {"https://www.googleapis.com/auth/youtube.upload",
                             "https://www.googleapis.com/auth/youtube.readonly"};
            break;
        case PublishTarget::tiktok:
            config.authorizationEndpoint =
                (endpoints_.tiktokWeb + "/v2/auth/authorize/").toStdString();
            config.tokenEndpoint = (endpoints_.tiktokApi + "/v2/oauth/token/").toStdString();
            config.scopes = {"video.publish"};
            break;
        case PublishTarget::instagramReel:
            config.authorizationEndpoint =
                (endpoints_.instagramWeb + "/oauth/authorize").toStdString();
            config.tokenEndpoint = (endpoints_.instagramApi + "/oauth/access_token").toStdString();
            config.scopes = {"instagram_business_basic", "instagram_business_content_publish"};
            break;
    }
    return config;
}

OAuthClientConfig OAuthConfig::builtInForTarget(PublishTarget target) const {
    const ClientKeys keys = clientKeysFor(target);
    return withClient(target, builtIn_.value(keys.id), builtIn_.value(keys.secret));
}

OAuthClientConfig OAuthConfig::fromJsonForTarget(PublishTarget target,
                                                 const JsonValue& json) const {
    const ClientKeys keys = clientKeysFor(target);
    return withClient(target, stringValue(json, keys.id), stringValue(json, keys.secret));
}

std::optional<OAuthClientConfig> OAuthConfig::fromLocalFile(PublishTarget target) const {
    QFile file(localFilePath_);
    // The size is tested before anything is read; a file of exactly 1,048,576 bytes still passes.
    // A file that is missing, too large or unreadable gives the same empty result, so the caller
    // cannot tell them apart.
    if (!file.exists() || file.size() > kMaxLocalFileBytes || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    auto parsed = JsonTree::parse(file.readAll().toStdString());
    if (!parsed.ok() || !parsed.tree.root().isObject()) {
        return std::nullopt;
    }
    return fromJsonForTarget(target, parsed.tree.root());
}

OAuthClientConfig OAuthConfig::resolveForTarget(PublishTarget target) const {
    OAuthClientConfig builtIn = builtInForTarget(target);
    if (builtIn.isConfigured()) {
        return builtIn;
    }
    // The two sources are never mixed. If the build has only an id and the file only a secret, the
    // result has the file's secret and an empty id. Without a usable file the incomplete built-in
    // client is returned, so callers must still check isConfigured().
    return fromLocalFile(target).value_or(std::move(builtIn));
}

}  // namespace orvella
