/*
 * Checks how the publishing parts are configured and put together. Client ids and secrets come
 * from the build settings or, failing that, from oauth.local.json in a given folder, and a target
 * counts as configured only when its client is complete. The registry works this out on
 * construction and supplies publishers, authenticators and a token store whether or not a target
 * is configured. The tests vary the settings, the file and the environment, then look at the
 * resolved clients or the finished registry.
 */
#include "infrastructure/publishing/publishing_registry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "infrastructure/publishing/oauth/oauth_config.h"
#include "platform_fakes.h"
#include "support/future_test_support.h"
#include "support/qt_printers.h"
#include "test_browser.h"
#include "testing/fixed_environment.h"
#include "testing/in_memory_key_value_store.h"

namespace orvella {
namespace {

using Targets = std::vector<PublishTarget>;

// A build that has a client for YouTube only, which leaves the other destinations to the local
// file.
OAuthBuildSettings youtubeBuild() {
    return {{{"YOUTUBE_CLIENT_ID", "yt-id.apps.example"}, {"YOUTUBE_CLIENT_SECRET", "yt-secret"}}};
}

class PublishingRegistryTest : public ::testing::Test {
protected:
    // The file is closed on return, so its content is on disk before a registry or config reads
    // it. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    void writeLocalFile(const QByteArray& content) {
        QFile file(folder.filePath("oauth.local.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Gathers the fixture's fakes into what a registry needs. All endpoints point at a loopback
    // address, so a request made by mistake would not reach a real platform.
    PublishingPlatform platform(OAuthBuildSettings build = {}) {
        return {store,
                browser,
                clipboard,
                revealer,
                clock,
                folder.path(),
                PublishingEndpoints::allAt("http://127.0.0.1:9"),
                std::move(build)};
    }

    // Uses the default endpoints, unlike platform(), so that the real addresses can be compared.
    OAuthConfig config(OAuthBuildSettings build = {}) const {
        return {std::move(build), PublishingEndpoints(), folder.path()};
    }

    QTemporaryDir folder;
    InMemoryKeyValueStore store;
    test::TestBrowser browser;
    test::FakeClipboard clipboard;
    test::FakeRevealer revealer;
    SystemClock clock;
};

// One combination of build and local file, with the targets that should result. A missing file and
// a file with useless content are separate cases.
struct LocalFileCase {
    const char* label;
    std::optional<QByteArray> file;  // none: no file
    bool youtubeBuilt;
    Targets configured;
};

class ConfiguredTargetsTest : public PublishingRegistryTest,
                              public ::testing::WithParamInterface<LocalFileCase> {};

TEST_P(ConfiguredTargetsTest, FollowTheBuildAndTheLocalFile) {
    if (GetParam().file) {
        writeLocalFile(*GetParam().file);
    }
    const PublishingRegistry registry(
        platform(GetParam().youtubeBuilt ? youtubeBuild() : OAuthBuildSettings{}));
    // The comparison includes order: YouTube, then TikTok, then Instagram, whichever source each
    // client came from.
    EXPECT_EQ(registry.configuredTargets, GetParam().configured);
}

// A client from the file needs both values as usable strings. A REPLACE_WITH_ placeholder, a
// number, broken JSON or a top-level array leaves the target unconfigured without failing the
// registry. Spaces around a key do no harm. In the last case the file holds a placeholder and an
// empty secret for YouTube, yet the built client still counts.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfiguredTargetsTest,
    ::testing::Values(
        LocalFileCase{"NothingAtAll", std::nullopt, false, {}},
        LocalFileCase{"BuiltYoutube", std::nullopt, true, {PublishTarget::youtubeShort}},
        LocalFileCase{"TiktokFromFile",
                      R"({"TIKTOK_CLIENT_KEY":" key ","TIKTOK_CLIENT_SECRET":"secret"})",
                      true,
                      {PublishTarget::youtubeShort, PublishTarget::tiktok}},
        LocalFileCase{
            "AllFromFile",
            R"({"YOUTUBE_CLIENT_ID":"a","YOUTUBE_CLIENT_SECRET":"b",)"
            R"("TIKTOK_CLIENT_KEY":"c","TIKTOK_CLIENT_SECRET":"d",)"
            R"("INSTAGRAM_APP_ID":"e","INSTAGRAM_APP_SECRET":"f"})",
            false,
            {PublishTarget::youtubeShort, PublishTarget::tiktok, PublishTarget::instagramReel}},
        LocalFileCase{"Placeholders",
                      R"({"TIKTOK_CLIENT_KEY":"REPLACE_WITH_KEY","TIKTOK_CLIENT_SECRET":"s"})",
                      false,
                      {}},
        LocalFileCase{
            "Numbers", R"({"TIKTOK_CLIENT_KEY":12345,"TIKTOK_CLIENT_SECRET":"s"})", false, {}},
        LocalFileCase{"Malformed", R"({"TIKTOK_CLIENT_KEY":"k",)", false, {}},
        LocalFileCase{"NotAnObject", R"(["TIKTOK_CLIENT_KEY"])", false, {}},
        LocalFileCase{"FileCannotUnconfigureABuiltClient",
                      R"({"YOUTUBE_CLIENT_ID":"REPLACE_WITH_ID","YOUTUBE_CLIENT_SECRET":""})",
                      true,
                      {PublishTarget::youtubeShort}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(PublishingRegistryTest, ABuiltClientIsUsedWithoutReadingTheFile) {
    writeLocalFile(R"({"YOUTUBE_CLIENT_ID":"file-id","YOUTUBE_CLIENT_SECRET":"file-secret"})");
    // Both sources define YouTube here, so getting yt-id.apps.example and not file-id proves that
    // the build comes first.
    const OAuthClientConfig built =
        config(youtubeBuild()).resolveForTarget(PublishTarget::youtubeShort);
    EXPECT_EQ(built.clientId, "yt-id.apps.example");
    // The same file with an empty build: now its values are used.
    const OAuthClientConfig fromFile = config().resolveForTarget(PublishTarget::youtubeShort);
    EXPECT_EQ(fromFile.clientId, "file-id");
    EXPECT_EQ(fromFile.clientSecret, "file-secret");
}

TEST_F(PublishingRegistryTest, AnIncompleteFileStillReplacesTheEmptyBuiltClient) {
    // The id is a string and is kept, while the secret is the number 7 and reads as empty. The
    // result is a half-filled client, which isConfigured() must reject.
    writeLocalFile(R"({"INSTAGRAM_APP_ID":"app","INSTAGRAM_APP_SECRET":7})");
    const OAuthClientConfig resolved = config().resolveForTarget(PublishTarget::instagramReel);
    EXPECT_EQ(resolved.clientId, "app");
    EXPECT_EQ(resolved.clientSecret, "");
    EXPECT_FALSE(resolved.isConfigured());
}

TEST_F(PublishingRegistryTest, EndpointsAndScopesAreFixedPerDestination) {
    // No client is set up anywhere, yet endpoints and scopes are still filled in, so they don't
    // depend on having credentials.
    const OAuthConfig resolver = config();
    const OAuthClientConfig youtube = resolver.resolveForTarget(PublishTarget::youtubeShort);
    EXPECT_EQ(youtube.authorizationEndpoint, "https://accounts.google.com/o/oauth2/v2/auth");
    EXPECT_EQ(youtube.tokenEndpoint, "https://oauth2.googleapis.com/token");
    EXPECT_EQ(youtube.scopes,
              (std::vector<std::string>{"https://www.googleapis.com/auth/youtube.upload",
                                        "https://www.googleapis.com/auth/youtube.readonly"}));
    const OAuthClientConfig tiktok = resolver.resolveForTarget(PublishTarget::tiktok);
    EXPECT_EQ(tiktok.authorizationEndpoint, "https://www.tiktok.com/v2/auth/authorize/");
    EXPECT_EQ(tiktok.tokenEndpoint, "https://open.tiktokapis.com/v2/oauth/token/");
    EXPECT_EQ(tiktok.scopes, std::vector<std::string>{"video.publish"});
    const OAuthClientConfig instagram = resolver.resolveForTarget(PublishTarget::instagramReel);
    EXPECT_EQ(instagram.authorizationEndpoint, "https://www.instagram.com/oauth/authorize");
    EXPECT_EQ(instagram.tokenEndpoint, "https://api.instagram.com/oauth/access_token");
    EXPECT_EQ(instagram.scopes, (std::vector<std::string>{"instagram_business_basic",
                                                          "instagram_business_content_publish"}));
}

TEST_F(PublishingRegistryTest, WiresEveryDestinationAndReadsTheFileAgainWhenRebuilt) {
    // Built while no file exists, so nothing is configured. The file written later is picked up by
    // a new registry.
    const PublishingRegistry before(platform());
    EXPECT_TRUE(before.configuredTargets.empty());
    // Unconfigured destinations still get their objects, so callers can look up any target and
    // receive a failure from it later.
    for (PublishTarget target : kPublishTargets) {
        EXPECT_TRUE(before.publishers.at(target)) << enumName(target);
        EXPECT_TRUE(before.authenticators.at(target)) << enumName(target);
    }
    EXPECT_TRUE(before.tokenStore);

    writeLocalFile(R"({"TIKTOK_CLIENT_KEY":"k","TIKTOK_CLIENT_SECRET":"s"})");
    EXPECT_EQ(PublishingRegistry(platform()).configuredTargets, Targets{PublishTarget::tiktok});
}

TEST_F(PublishingRegistryTest, SigningInToAnUnconfiguredDestinationNeverOpensTheBrowser) {
    const PublishingRegistry registry(platform());
    for (PublishTarget target : kPublishTargets) {
        // The missing client is reported through the result, as an OAuth failure, and not by a
        // crash or a missing authenticator.
        const auto result = test::awaitResult(registry.authenticators.at(target)->authorize());
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.isOAuthException());
        EXPECT_TRUE(result.message().find("is not configured") != std::string::npos)
            << result.message();
    }
    // Checked after all destinations have been tried: each must have failed before a sign-in page
    // was opened.
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(PublishingRegistryTest, TheStoreKeepsCredentialsUnderTheDestinationsKeys) {
    const PublishingRegistry registry(platform());
    ASSERT_TRUE(test::awaitResult(
                    registry.tokenStore->write(PublishTarget::instagramReel, {.accessToken = "IG"}))
                    .ok());
    // Looks in the underlying store directly, since reading through the token store would not
    // reveal which key was used.
    EXPECT_TRUE(store.peek("oauth_instagram").has_value());
}

// A value for the environment variable, and whether it should replace the default endpoints.
struct EndpointCase {
    const char* value;
    bool taken;
};

TEST(PublishingEndpointsTest, OnlyALoopbackServerMayStandInForThePlatforms) {
    for (const EndpointCase& c :
         {EndpointCase{"http://127.0.0.1:8080", true}, EndpointCase{" http://localhost:9/ ", true},
          EndpointCase{"http://[::1]:9", true}, EndpointCase{"https://127.0.0.2:443", true},
          EndpointCase{"https://evil.example", false}, EndpointCase{"http://10.0.0.1:80", false},
          EndpointCase{"http://127.0.0.1:8080/path", false},
          EndpointCase{"http://user@127.0.0.1:8080", false}, EndpointCase{"file:///tmp", false},
          EndpointCase{"not a url", false}}) {
        const FixedEnvironment environment({{"ORVELLA_PUBLISHING_ENDPOINT", c.value}}, "/");
        const PublishingEndpoints endpoints = PublishingEndpoints::fromEnvironment(environment);
        // A refused value leaves the defaults in place and raises no error, so differing from the
        // defaults means it was taken.
        EXPECT_EQ(endpoints != PublishingEndpoints(), c.taken) << c.value;
        if (c.taken) {
            EXPECT_FALSE(endpoints.googleOAuth.endsWith('/')) << c.value;
            // One override moves Google and Instagram alike to the same server.
            EXPECT_EQ(endpoints.googleOAuth, endpoints.instagramGraph);
        }
    }
    // With the variable unset, the defaults apply as well.
    EXPECT_EQ(PublishingEndpoints::fromEnvironment(FixedEnvironment({}, "/")),
              PublishingEndpoints());
}

}  // namespace
}  // namespace orvella
