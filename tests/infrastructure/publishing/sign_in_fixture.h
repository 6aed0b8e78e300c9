#pragma once

// What the authenticator tests share: a stand-in platform on 127.0.0.1, the
// test browser, a sign-in flow that waits at most a few seconds, a fixed
// clock, and a way to wait for an authenticator's answer.

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "application/publishing/current_time.h"
#include "domain/common/clock.h"
#include "fake_http_server.h"
#include "infrastructure/publishing/http/http_client.h"
#include "infrastructure/publishing/oauth/authorization_code_flow.h"
#include "infrastructure/publishing/oauth/oauth_config.h"
#include "infrastructure/publishing/oauth/pkce_pair.h"
#include "support/future_test_support.h"
#include "support/qt_printers.h"
#include "test_browser.h"
#include "testing/manual_clock.h"

namespace orvella::test {

class SignInFixture : public ::testing::Test {
protected:
    SignInFixture()
        : flow(std::make_shared<AuthorizationCodeFlow>(
              browser, LoopbackRedirectServer::Limits{.waitLimit = std::chrono::seconds(10)})) {
        browser.redirect = TestBrowser::approving("code-123");
    }

    // The destination's client at the stand-in platform.
    OAuthClientConfig configFor(PublishTarget target, const char* id = "client-id",
                                const char* secret = "client-secret") const {
        OAuthBuildSettings settings;
        const auto keys = OAuthConfig::clientKeysFor(target);
        settings.values[std::string(keys.id)] = id;
        settings.values[std::string(keys.secret)] = secret;
        return OAuthConfig(settings, PublishingEndpoints::allAt(platform.base()), "/nonexistent")
            .builtInForTarget(target);
    }

    static AuthResult<OAuthCredentials> await(const QFuture<AuthResult<OAuthCredentials>>& f) {
        return awaitResult(f, std::chrono::seconds(20));
    }

    // The sign-in URL's query, as the browser saw it.
    QUrlQuery signInQuery() const {
        EXPECT_EQ(browser.opened.size(), 1);
        return browser.opened.isEmpty() ? QUrlQuery() : QUrlQuery(browser.opened.first());
    }

    DateTime expiryIn(std::chrono::seconds seconds) const { return localTimeAfter(clock, seconds); }

    FakeHttpServer platform;
    TestBrowser browser;
    ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'740'000'000))};
    std::shared_ptr<const AuthorizationCodeFlow> flow;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
};

// Names of a query's items, in order.
inline QStringList itemNames(const QUrlQuery& query) {
    QStringList names;
    for (const auto& item : query.queryItems()) {
        names.append(item.first);
    }
    return names;
}

}  // namespace orvella::test
