/*
 * Builds every publishing service in one constructor and files the results by destination. The
 * configuration is resolved first to list the destinations that are ready, and then once more for
 * each authenticator. The token store, publishers and authenticators are shared pointers, while
 * the clock, clipboard and the other platform services are handed on from references the caller
 * keeps alive.
 */
#include "infrastructure/publishing/publishing_registry.h"

#include "application/publishing/secure_oauth_token_store.h"
#include "infrastructure/publishing/instagram/instagram_oauth_authenticator.h"
#include "infrastructure/publishing/instagram/instagram_publisher.h"
#include "infrastructure/publishing/oauth/oauth_config.h"
#include "infrastructure/publishing/tiktok/tiktok_oauth_authenticator.h"
#include "infrastructure/publishing/tiktok/tiktok_publisher.h"
#include "infrastructure/publishing/youtube/youtube_oauth_authenticator.h"
#include "infrastructure/publishing/youtube/youtube_publisher.h"

namespace orvella {

PublishingRegistry::PublishingRegistry(const PublishingPlatform& platform) {
    const OAuthConfig config(platform.buildSettings, platform.endpoints, platform.workingDirectory);
    for (PublishTarget target : kPublishTargets) {
        // This list is the only thing the check decides: the maps below get an entry for each
        // destination even when it is not configured.
        if (config.resolveForTarget(target).isConfigured()) {
            configuredTargets.push_back(target);
        }
    }

    tokenStore = std::make_shared<SecureOAuthTokenStore>(platform.secureStore);

    const PublishingEndpoints& endpoints = platform.endpoints;
    // An empty file name gives a null session store, so no record of an unfinished upload is kept.
    publishers[PublishTarget::youtubeShort] = std::make_shared<YoutubePublisher>(
        std::make_shared<HttpClient>(),
        YoutubePublisher::Settings{
            .apiBase = endpoints.youtubeApi,
            .webBase = endpoints.youtubeWeb,
            .timers = platform.timers,
            .backoff = platform.youtubeBackoff,
            .sessions = platform.uploadSessionsFile.isEmpty()
                            ? nullptr
                            : std::make_shared<const UploadSessionStore>(
                                  platform.uploadSessionsFile, platform.clock)});
    // The chunk size and the number of polls are not set here, so they keep the defaults in the
    // publisher's Settings, 32 MiB and 90.
    publishers[PublishTarget::tiktok] = std::make_shared<TiktokPublisher>(
        std::make_shared<HttpClient>(),
        TiktokPublisher::Settings{.apiBase = endpoints.tiktokApi,
                                  .pollInterval = platform.tiktokPollInterval,
                                  .retryWait = platform.tiktokRetryWait});
    // This one works through the clipboard and the file revealer, so it takes no endpoint.
    publishers[PublishTarget::instagramReel] =
        std::make_shared<InstagramPublisher>(platform.clipboard, platform.fileRevealer);

    // The configuration is resolved again: the authenticators hold what the
    // file says now.
    auto flow =
        std::make_shared<const AuthorizationCodeFlow>(platform.urlLauncher, platform.signInLimits);
    authenticators[PublishTarget::youtubeShort] = std::make_shared<YoutubeOAuthAuthenticator>(
        std::make_shared<HttpClient>(), flow, config.resolveForTarget(PublishTarget::youtubeShort),
        endpoints.youtubeApi, platform.clock);
    // Unlike its two neighbours it takes no API host, because TikTok accounts all get the same
    // fixed name.
    authenticators[PublishTarget::tiktok] = std::make_shared<TiktokOAuthAuthenticator>(
        std::make_shared<HttpClient>(), flow, config.resolveForTarget(PublishTarget::tiktok),
        platform.clock);
    authenticators[PublishTarget::instagramReel] = std::make_shared<InstagramOAuthAuthenticator>(
        std::make_shared<HttpClient>(), flow, config.resolveForTarget(PublishTarget::instagramReel),
        endpoints.instagramGraph, platform.clock);
}

}  // namespace orvella
