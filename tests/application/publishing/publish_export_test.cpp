/*
 * Publishes a rendered video to several destinations at once, using scripted authenticators and
 * publishers, a manual clock and an in-memory keychain. A job is validated, then gets credentials
 * that were stored, refreshed or obtained by a browser sign-in, and then goes to its destination's
 * publisher, whose progress joins one common stream. Tests script the fakes and fill the store
 * first, run the publish to its end, and compare the recorded events with what the fakes were
 * asked to do. The last group stops a run partway and checks what still completes.
 */
#include "application/publishing/publish_export.h"

#include <gtest/gtest.h>

#include "application/publishing/current_time.h"
#include "application/publishing/secure_oauth_token_store.h"
#include "support/future_test_support.h"
#include "support/job_recorder.h"
#include "support/publishing_fakes.h"
#include "testing/in_memory_key_value_store.h"
#include "testing/manual_clock.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using test::event;
using Status_ = PublishJobStatus;

constexpr PublishTarget kYoutube = PublishTarget::youtubeShort;
constexpr PublishTarget kTiktok = PublishTarget::tiktok;
constexpr PublishTarget kInstagram = PublishTarget::instagramReel;

// The general message for failures that are not OAuth refusals: no network, an unavailable store,
// or an upload that ends without a result.
const std::string kInterrupted =
    "Upload interrupted. Check your connection and retry this destination.";

class PublishExportTest : public ::testing::Test {
protected:
    PublishExportTest() {
        for (PublishTarget target : kPublishTargets) {
            auto authenticator = std::make_shared<test::FakeAuthenticator>();
            auto publisher = std::make_shared<test::FakePublisher>();
            // By default a destination that gets as far as its publisher reports exactly two
            // events. Expected counts build on this, such as six events for three destinations.
            publisher->events = {event(target, Status_::uploading, "Uploading.", 0.5),
                                 event(target, Status_::completed, "Done.", 1.0)};
            authenticators[target] = authenticator;
            publishers[target] = publisher;
            // The same fake sits in both maps. The typed map is for scripting and inspecting;
            // erasing an entry from services hides the fake from the publish but not from the
            // test.
            services.authenticators[target] = authenticator;
            services.publishers[target] = publisher;
        }
        services.tokenStore = tokens;
    }

    // Valid by default, with a path and a title, so each test spoils only the part it is about.
    PublishJob job(PublishTarget target, std::string path = "/renders/final.mp4") const {
        return {.videoPath = std::move(path), .target = target, .metadata = {.title = "Final cut"}};
    }

    // Returns after the stream has been recorded to its end, so the fakes can be inspected
    // straight away. All scripting, storing and erasing must come before this call.
    test::PublishRecord run(std::vector<PublishJob> jobs) {
        const PublishExport publish(services, clock);
        return test::recordToEnd(publish.call(std::move(jobs)));
    }

    // Waits for the write, so the credentials are in the keychain before a publish looks for them.
    void store(PublishTarget target, const OAuthCredentials& credentials) {
        ASSERT_TRUE(test::awaitResult(tokens->write(target, credentials)).ok());
    }
    // An empty optional means nothing is stored. Taking the value directly presumes a readable
    // keychain.
    std::optional<OAuthCredentials> stored(PublishTarget target) {
        return test::awaitResult(tokens->read(target)).value();
    }

    // Counted from the manual clock, so a margin of 30 or 61 seconds does not shrink while the
    // test runs.
    DateTime in(std::chrono::seconds seconds) const { return localTimeAfter(clock, seconds); }

    ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'750'000'000))};
    InMemoryKeyValueStore keychain;
    std::shared_ptr<SecureOAuthTokenStore> tokens =
        std::make_shared<SecureOAuthTokenStore>(keychain);
    std::map<PublishTarget, std::shared_ptr<test::FakeAuthenticator>> authenticators;
    std::map<PublishTarget, std::shared_ptr<test::FakePublisher>> publishers;
    PublishingServices services;
};

TEST_F(PublishExportTest, YoutubeSignsInWhileInstagramGoesAheadWithoutCredentials) {
    const OAuthCredentials fresh{
        .accessToken = "ya29.fresh", .refreshToken = "1//r", .accountName = "Sunset Studio"};
    authenticators[kYoutube]->signIns = {fresh};
    const test::PublishRecord stream = run({job(kYoutube), job(kInstagram)});
    ASSERT_TRUE(stream.ended());

    EXPECT_EQ(stream.eventsFor(kYoutube).front(),
              event(kYoutube, Status_::authorizing,
                    "Waiting for YouTube Short sign-in in your browser."));
    EXPECT_EQ(stream.statusesFor(kYoutube),
              (std::vector<Status_>{Status_::authorizing, Status_::uploading, Status_::completed}));
    EXPECT_EQ(stream.statusesFor(kInstagram),
              (std::vector<Status_>{Status_::uploading, Status_::completed}));
    EXPECT_EQ(authenticators[kYoutube]->authorizeCalls, 1);
    EXPECT_EQ(authenticators[kInstagram]->authorizeCalls, 0) << "never a browser for Instagram";
    EXPECT_EQ(publishers[kYoutube]->credentialsSeen, std::vector<OAuthCredentials>{fresh});
    // The inner braces are one default element: the publisher was called once, with empty
    // credentials, rather than not at all.
    EXPECT_EQ(publishers[kInstagram]->credentialsSeen, std::vector<OAuthCredentials>{{}});
    EXPECT_EQ(stored(kYoutube), fresh) << "the sign-in is kept for the next publish";
}

TEST_F(PublishExportTest, ValidStoredCredentialsAreUsedAsTheyAre) {
    // With 61 seconds left the token is used as it is, while the next test's 30 seconds lead to a
    // refresh. The margin therefore lies from 30 up to just under 61 seconds.
    const OAuthCredentials valid{.accessToken = "act", .refreshToken = "r", .expiresAt = in(61s)};
    store(kTiktok, valid);
    run({job(kTiktok)});
    EXPECT_EQ(publishers[kTiktok]->credentialsSeen, std::vector<OAuthCredentials>{valid});
    EXPECT_TRUE(authenticators[kTiktok]->refreshed.empty());
    EXPECT_EQ(authenticators[kTiktok]->authorizeCalls, 0);
}

TEST_F(PublishExportTest, CredentialsAboutToExpireAreRefreshedFirst) {
    const OAuthCredentials expiring{
        .accessToken = "old", .refreshToken = "1//r", .expiresAt = in(30s)};
    const OAuthCredentials renewed{
        .accessToken = "new", .refreshToken = "1//r", .expiresAt = in(3600s)};
    store(kYoutube, expiring);
    authenticators[kYoutube]->refreshes = {renewed};
    const test::PublishRecord stream = run({job(kYoutube)});
    // The authenticator receives the whole stored record, not only the refresh token.
    EXPECT_EQ(authenticators[kYoutube]->refreshed, std::vector<OAuthCredentials>{expiring});
    EXPECT_EQ(publishers[kYoutube]->credentialsSeen, std::vector<OAuthCredentials>{renewed});
    // The renewed credentials replace the old ones in the store, so the next publish starts from
    // them.
    EXPECT_EQ(stored(kYoutube), renewed);
    EXPECT_EQ(stream.statusesFor(kYoutube).front(), Status_::uploading) << "no sign-in";
}

TEST_F(PublishExportTest, ARefusedRefreshFallsBackToTheBrowser) {
    store(kYoutube, {.accessToken = "old", .refreshToken = "revoked", .expiresAt = in(30s)});
    const OAuthCredentials signedIn{.accessToken = "after-sign-in"};
    // An OAuth error means the service turned the token down, so the publish moves on to a sign-in
    // instead of failing.
    authenticators[kYoutube]->refreshes = {
        AuthResult<OAuthCredentials>::oauth("Google token request failed: invalid_grant")};
    authenticators[kYoutube]->signIns = {signedIn};
    const test::PublishRecord stream = run({job(kYoutube)});
    EXPECT_EQ(stream.statusesFor(kYoutube),
              (std::vector<Status_>{Status_::authorizing, Status_::uploading, Status_::completed}));
    EXPECT_EQ(publishers[kYoutube]->credentialsSeen, std::vector<OAuthCredentials>{signedIn});
    EXPECT_EQ(stored(kYoutube), signedIn);
}

TEST_F(PublishExportTest, ExpiredWithoutARefreshTokenSignsInAgain) {
    // Already ten seconds past its expiry and with nothing to refresh from, so the refresh step is
    // skipped altogether.
    store(kTiktok, {.accessToken = "old", .expiresAt = in(-10s)});
    authenticators[kTiktok]->signIns = {OAuthCredentials{.accessToken = "new"}};
    run({job(kTiktok)});
    EXPECT_TRUE(authenticators[kTiktok]->refreshed.empty());
    EXPECT_EQ(authenticators[kTiktok]->authorizeCalls, 1);
}

struct InstagramCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* label;
    std::optional<OAuthCredentials> stored;
    // The scripted answer to a refresh. Left empty, it also states that no refresh may be
    // attempted.
    std::optional<AuthResult<OAuthCredentials>> refresh;
    // What the publisher must receive; not looked at when the case is interrupted.
    OAuthCredentials handed;
    bool interrupted = false;
};

class PublishExportInstagramTest : public PublishExportTest,
                                   public ::testing::WithParamInterface<InstagramCase> {};

TEST_P(PublishExportInstagramTest, NeverOpensTheBrowser) {
    const InstagramCase& c = GetParam();
    if (c.stored) {
        store(kInstagram, *c.stored);
    }
    if (c.refresh) {
        authenticators[kInstagram]->refreshes = {*c.refresh};
    }
    const test::PublishRecord stream = run({job(kInstagram)});
    EXPECT_EQ(authenticators[kInstagram]->authorizeCalls, 0);
    // The expected count follows from the case: one refresh when an answer is scripted, otherwise
    // none.
    EXPECT_EQ(authenticators[kInstagram]->refreshed.size(), c.refresh ? 1u : 0u);
    if (c.interrupted) {
        EXPECT_EQ(stream.events.back(), event(kInstagram, Status_::failed, kInterrupted));
        // The failure must come before the upload, so the publisher has seen no job.
        EXPECT_TRUE(publishers[kInstagram]->jobs.empty());
        return;
    }
    EXPECT_EQ(publishers[kInstagram]->credentialsSeen, std::vector<OAuthCredentials>{c.handed});
}

// Fixed dates, because the parameters are made outside the fixture and cannot use its clock. They
// lie years to either side of that clock's time.
const DateTime kPast = *DateTime::parse("2020-01-01T00:00:00");
const DateTime kFuture = *DateTime::parse("2099-01-01T00:00:00");

// Two failed refreshes end differently. A refusal by the service drops the credentials and the
// upload goes ahead with empty ones, while a plain error such as a refused connection stops the
// job as an interruption.
INSTANTIATE_TEST_SUITE_P(
    Credentials, PublishExportInstagramTest,
    ::testing::Values(
        InstagramCase{"NothingStored", std::nullopt, std::nullopt, {}},
        InstagramCase{"Valid",
                      OAuthCredentials{.accessToken = "IG", .expiresAt = kFuture},
                      std::nullopt,
                      {.accessToken = "IG", .expiresAt = kFuture}},
        InstagramCase{
            "ExpiredRefreshed",
            OAuthCredentials{.accessToken = "IG", .refreshToken = "IG", .expiresAt = kPast},
            OAuthCredentials{.accessToken = "IG2", .refreshToken = "IG2"},
            {.accessToken = "IG2", .refreshToken = "IG2"}},
        InstagramCase{
            "ExpiredRefreshRefused",
            OAuthCredentials{.accessToken = "IG", .refreshToken = "IG", .expiresAt = kPast},
            AuthResult<OAuthCredentials>::oauth("Instagram token refresh failed: x"),
            {}},
        InstagramCase{"ExpiredWithoutRefreshToken",
                      OAuthCredentials{.accessToken = "IG", .expiresAt = kPast},
                      std::nullopt,
                      {}},
        InstagramCase{
            "RefreshWithoutNetwork",
            OAuthCredentials{.accessToken = "IG", .refreshToken = "IG", .expiresAt = kPast},
            AuthResult<OAuthCredentials>::error("Connection refused"),
            {},
            true}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(PublishExportTest, AnInvalidJobFailsWithoutSigningIn) {
    // A path of blanks counts as no video. Validation precedes the credentials, so the failure is
    // the only event and no browser opens.
    const test::PublishRecord stream = run({job(kYoutube, "   "), job(kTiktok)});
    EXPECT_EQ(stream.eventsFor(kYoutube),
              std::vector<PublishProgress>{
                  event(kYoutube, Status_::failed, "No rendered video to publish.")});
    EXPECT_EQ(authenticators[kYoutube]->authorizeCalls, 0);
    EXPECT_TRUE(publishers[kYoutube]->jobs.empty());
    EXPECT_EQ(stream.statusesFor(kTiktok).back(), Status_::failed)
        << "TikTok goes on (and fails its own way: nothing scripted for its sign-in)";

    PublishJob untitled = job(kInstagram);
    untitled.metadata.title = " ";
    EXPECT_EQ(run({untitled}).events.back().message, "Add a title before publishing.");
}

TEST_F(PublishExportTest, SignInFailuresShowTheirOwnMessageOthersAreInterruptions) {
    // An OAuth error carries text meant for the user and is shown word for word. The plain error
    // scripted for TikTok is replaced by the general message.
    authenticators[kYoutube]->signIns = {AuthResult<OAuthCredentials>::oauth(
        "YouTube is not configured. Provide YOUTUBE_CLIENT_ID and YOUTUBE_CLIENT_SECRET via X.")};
    authenticators[kTiktok]->signIns = {AuthResult<OAuthCredentials>::error("Host not found")};
    const test::PublishRecord stream = run({job(kYoutube), job(kTiktok)});
    EXPECT_EQ(stream.eventsFor(kYoutube).back(),
              event(kYoutube, Status_::failed,
                    "YouTube is not configured. Provide YOUTUBE_CLIENT_ID and "
                    "YOUTUBE_CLIENT_SECRET via X."));
    EXPECT_EQ(stream.eventsFor(kTiktok).back(), event(kTiktok, Status_::failed, kInterrupted));
    EXPECT_TRUE(publishers[kYoutube]->jobs.empty());
    EXPECT_TRUE(publishers[kTiktok]->jobs.empty());
}

TEST_F(PublishExportTest, StoreFailuresAreInterruptions) {
    // An unreadable store is not taken for an empty one. YouTube does not go on to a sign-in, and
    // Instagram does not go ahead with empty credentials; each reports one failure and nothing
    // else.
    keychain.setUnavailable(QString("The keychain is locked."));
    const test::PublishRecord stream = run({job(kYoutube), job(kInstagram)});
    EXPECT_EQ(stream.eventsFor(kYoutube),
              std::vector<PublishProgress>{event(kYoutube, Status_::failed, kInterrupted)});
    EXPECT_EQ(stream.eventsFor(kInstagram),
              std::vector<PublishProgress>{event(kInstagram, Status_::failed, kInterrupted)});
}

TEST_F(PublishExportTest, APublisherRunCutShortIsAnInterruption) {
    store(kTiktok, {.accessToken = "act"});
    // The script stops after an uploading event, with neither completed nor failed. The publish
    // adds the failed event itself, so the destination does not stay at uploading for good.
    publishers[kTiktok]->events = {event(kTiktok, Status_::uploading, "Uploading.", 0.1)};
    const test::PublishRecord stream = run({job(kTiktok)});
    ASSERT_TRUE(stream.ended());
    EXPECT_EQ(stream.eventsFor(kTiktok),
              (std::vector<PublishProgress>{event(kTiktok, Status_::uploading, "Uploading.", 0.1),
                                            event(kTiktok, Status_::failed, kInterrupted)}));
}

TEST_F(PublishExportTest, MissingPublishersAndAuthenticators) {
    // The two gaps weigh differently: without a publisher the job fails at once, while without an
    // authenticator it still uploads, with empty credentials.
    services.publishers.erase(kTiktok);
    services.authenticators.erase(kYoutube);
    const test::PublishRecord stream = run({job(kTiktok), job(kYoutube)});
    EXPECT_EQ(
        stream.eventsFor(kTiktok),
        std::vector<PublishProgress>{event(kTiktok, Status_::failed, "TikTok is not supported.")});
    EXPECT_EQ(publishers[kYoutube]->credentialsSeen, std::vector<OAuthCredentials>{{}})
        << "no authenticator: empty credentials";
}

TEST_F(PublishExportTest, TheStreamEndsAfterTheSlowestDestination) {
    // Stored tokens keep authorizing events out of the stream, leaving two events for each of
    // three destinations, six in all.
    for (PublishTarget target : kPublishTargets) {
        store(target, {.accessToken = "token"});
    }
    // YouTube is listed first but is the slowest by far, so its completed event must be the last
    // one before the stream ends.
    publishers[kYoutube]->spacing = 150ms;
    publishers[kTiktok]->spacing = 5ms;
    publishers[kInstagram]->spacing = 40ms;
    const test::PublishRecord stream = run({job(kYoutube), job(kTiktok), job(kInstagram)});
    ASSERT_EQ(stream.events.size(), 6u);
    EXPECT_EQ(stream.events.back(), event(kYoutube, Status_::completed, "Done.", 1.0));
    EXPECT_EQ(stream.events[1].target, kTiktok) << "events interleave as they happen";
}

TEST_F(PublishExportTest, NothingToPublishEndsAtOnce) {
    const test::PublishRecord stream = run({});
    // Exactly one end is signalled even with no job to trigger it, so a caller waiting for the end
    // is not left hanging.
    EXPECT_EQ(stream.endings, 1);
    EXPECT_TRUE(stream.events.empty());
}

// Cancelling or destroying a publish at several moments: nothing more is
// heard, no upload starts afterwards and one under way stops, while
// credentials a refresh or sign-in already under way obtains are still kept.
enum class Moment { onHearingAuthorizing, duringRefresh, duringSignIn, duringUpload };

struct StopCase {
    const char* label;
    Moment moment;
    // True deletes the run object, false calls cancel(). A cancelled run still signals its end
    // once; a deleted one signals nothing.
    bool destroy;
    // What the keychain must hold afterwards, not what it holds at the start.
    std::optional<OAuthCredentials> stored;
    int authorizeCalls;
    bool uploadStarted;
};

class PublishExportStopTest : public PublishExportTest,
                              public ::testing::WithParamInterface<StopCase> {};

TEST_P(PublishExportStopTest, StopsEverythingButTheCredentialsUnderWay) {
    const StopCase& c = GetParam();
    const OAuthCredentials late{.accessToken = "late"};
    // Only the refresh case starts with stored credentials. In the others the empty store leads
    // straight to a sign-in, and either route yields the same late token.
    if (c.moment == Moment::duringRefresh) {
        store(kYoutube, {.accessToken = "old", .refreshToken = "1//r", .expiresAt = in(30s)});
        authenticators[kYoutube]->refreshes = {late};
    } else {
        authenticators[kYoutube]->signIns = {late};
    }
    // The delays keep each step under way long enough for the stop to land inside it.
    authenticators[kYoutube]->delay = 100ms;
    publishers[kYoutube]->spacing = 100ms;

    // The PublishExport is a temporary that is gone after this statement; the returned run carries
    // on by itself and is what the test stops.
    std::unique_ptr<PublishRun> publish = PublishExport(services, clock).call({job(kYoutube)});
    test::PublishRecord seen;
    test::follow(*publish, seen);
    const auto stop = [&] {
        if (c.destroy) {
            publish.reset();
        } else {
            publish->cancel();
        }
    };
    switch (c.moment) {
        case Moment::onHearingAuthorizing:
            // The first progress heard is the authorizing event, so the cancel arrives from inside
            // the signal, before the authenticator has been called. This case expects no sign-in
            // calls for that reason.
            QObject::connect(publish.get(), &PublishRun::progressed, [&] { publish->cancel(); });
            ASSERT_TRUE(test::awaitEnd(seen));
            break;
        case Moment::duringRefresh:
            // A recorded refresh shows that the request has begun, while its answer is still 100
            // ms away.
            ASSERT_TRUE(
                test::waitUntil([&] { return !authenticators[kYoutube]->refreshed.empty(); }));
            stop();
            break;
        case Moment::duringSignIn:
            ASSERT_TRUE(
                test::waitUntil([&] { return authenticators[kYoutube]->authorizeCalls > 0; }));
            stop();
            break;
        case Moment::duringUpload:
            // The two events are authorizing and uploading; completed would follow one spacing
            // later.
            ASSERT_TRUE(test::waitUntil([&] { return seen.events.size() == 2; }));
            stop();
            break;
    }
    // Taken right after the stop, so a later event shows up as a difference.
    const std::size_t heard = seen.events.size();
    // The condition never holds, so the full time passes. It must outlast the 100 ms sign-in and
    // two upload events spaced 100 ms apart, or a late event could be missed.
    test::waitUntil([] { return false; }, 400);  // past the sign-in and the upload's end
    test::drainEvents();

    EXPECT_EQ(seen.events.size(), heard) << "nothing after the stop";
    EXPECT_EQ(seen.endings, c.destroy ? 0 : 1);
    EXPECT_EQ(authenticators[kYoutube]->authorizeCalls, c.authorizeCalls);
    // Read after the wait, because a sign-in or refresh under way at the stop finishes later and
    // must still be stored.
    EXPECT_EQ(stored(kYoutube), c.stored);
    EXPECT_EQ(publishers[kYoutube]->jobs.size(), c.uploadStarted ? 1u : 0u);
    // A QPointer turns null once its object is deleted, so this checks that the upload run is
    // really gone and not just silent. With no upload started, the list is empty and nothing is
    // checked.
    for (const QPointer<PublishRun>& upload : publishers[kYoutube]->runs) {
        EXPECT_TRUE(upload.isNull()) << "the upload stopped and went";
    }
}

// Must equal the local late token in the test body, which the parameters cannot reach.
const OAuthCredentials kLate{.accessToken = "late"};

// Cancelling on hearing authorizing is the one case that keeps nothing, since no sign-in had
// begun. The refresh cases expect a stored token with no sign-in calls, and only the upload cases
// expect the publisher to have received a job.
INSTANTIATE_TEST_SUITE_P(
    Moments, PublishExportStopTest,
    ::testing::Values(
        StopCase{"CancelOnHearingAuthorizing", Moment::onHearingAuthorizing, false, std::nullopt, 0,
                 false},
        StopCase{"CancelDuringRefresh", Moment::duringRefresh, false, kLate, 0, false},
        StopCase{"DestroyDuringRefresh", Moment::duringRefresh, true, kLate, 0, false},
        StopCase{"CancelDuringSignIn", Moment::duringSignIn, false, kLate, 1, false},
        StopCase{"DestroyDuringSignIn", Moment::duringSignIn, true, kLate, 1, false},
        StopCase{"CancelDuringUpload", Moment::duringUpload, false, kLate, 1, true},
        StopCase{"DestroyDuringUpload", Moment::duringUpload, true, kLate, 1, true}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace orvella
