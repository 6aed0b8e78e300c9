// YouTube uploads against a stand-in resumable-upload service that
// misbehaves the way networks and YouTube do: every upload must end with
// exactly one video, byte for byte the file, and send little twice.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/async/ready_future.h"
#include "application/publishing/upload_session_store.h"
#include "fake_youtube_service.h"
#include "infrastructure/publishing/youtube/youtube_publisher.h"
#include "support/future_test_support.h"
#include "support/job_recorder.h"
#include "support/qt_printers.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::FakeYoutubeService;
using test::RecordedRequest;
using Fault = FakeYoutubeService::Fault;

// Twice the service's unit, so a chunk can arrive half and still leave one whole unit for the
// service to keep.
constexpr qint64 kChunk = 2 * FakeYoutubeService::kUnit;  // 512 KiB
// 4 * 524288 - 1000 = 2096152 bytes. The short last chunk means an upload that assumes full chunks
// gets its final range wrong.
constexpr qint64 kFileSize = 4 * kChunk - 1000;           // four chunks, the last short

// Each byte depends on its position. i * 131 alone repeats every 256 bytes, so chunks swapped or
// stored at the wrong offset would look the same; the i / 7919 term shifts the pattern along the
// file (by 66 or 67 from one chunk to the next) and gives them away. Another seed changes every
// byte, which makes a different file of the same kind.
QByteArray patterned(qint64 size, int seed = 0) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = char((i * 131 + i / 7919 + seed) & 0xFF);
    }
    return bytes;
}

class YoutubeUploadResilienceTest : public ::testing::Test {
public:
    // Leaves a complete file on disk and a service that answers before the test body runs. The
    // handler looks at the service on each request, so faults set later in the body still take
    // effect; a request the service has no answer for gets a 404.
    YoutubeUploadResilienceTest() {
        server.setHandler([this](const RecordedRequest& request) {
            return service.answer(request).value_or(FakeResponse::text(404, ""));
        });
        content = patterned(kFileSize);
        path = folder.filePath("final cut.mp4");
        writeContent(content);
    }

    // Replaces the whole file, and the data is flushed when the QFile closes at the end of the
    // scope. It leaves `content` alone: a test that writes other bytes must assign `content` too,
    // or uploadedOnce() compares with the old ones.
    void writeContent(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Built anew for each publisher from the fixture's current members, so a test must change
    // giveUpAfter or sessions before it calls publish(). Waits of a few milliseconds keep the many
    // retries of these tests quick.
    YoutubePublisher::Settings settings() {
        return {
            .apiBase = server.base(),
            .webBase = "https://youtube.example",
            .chunkSize = kChunk,
            .backoff = {.first = 1ms, .longest = 8ms, .jitter = 2ms, .giveUpAfter = giveUpAfter},
            .sessions = sessions};
    }

    // Asks for a public Short with the token "ya29.first"; the tests look for that token, the
    // account name and the public setting later. `renewal` is handed over here, so it has to be
    // set before the run starts.
    std::unique_ptr<PublishRun> start(YoutubePublisher& publisher) {
        return publisher.publishWithRenewal(
            {.videoPath = path.toStdString(),
             .target = PublishTarget::youtubeShort,
             .metadata = {.title = "Pier", .privacy = PublishPrivacy::public_}},
            {.accessToken = "ya29.first", .accountName = "Pier Films"}, renewal);
    }

    // The publisher is a local that stays alive until the run has been recorded to its end.
    test::PublishRecord publish() {
        YoutubePublisher publisher(http, settings());
        return test::recordToEnd(start(publisher));
    }

    // One video is not enough: its bytes must equal `content`, so a gap, a repeated chunk or a
    // wrong offset fails here.
    bool uploadedOnce() const {
        return service.videos().size() == 1 && service.videos().front().bytes == content;
    }
    // Chunk bytes the service received beyond one copy of the file. The service counts over its
    // whole life, so the figure means repetition only in a test that uploads a single file to the
    // end, in one run or several.
    qint64 resent() const { return service.chunkBytesReceived() - kFileSize; }

    test::FakeHttpServer server;
    FakeYoutubeService service{server};
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
    QTemporaryDir folder;
    QString path;
    QByteArray content;
    // Far longer than any test runs, so retries end by success or refusal; the FailingTooLong case
    // shortens it.
    std::chrono::milliseconds giveUpAfter = 10min;
    // Null by default: runs then go without a session record. YoutubeResumeTest sets it.
    std::shared_ptr<const UploadSessionStore> sessions;
    // Empty unless a test sets it, which those that have a token refused do.
    CredentialsRenewal renewal;
    SystemClock clock;
};

// The maps are keyed by the running number of the chunk request or status check, from 0, and
// repeats count as well. With {1, unavailable} the second chunk request fails and its repeat,
// number 2, goes through.
struct FaultCase {
    const char* label;
    std::map<int, Fault> chunkFaults;
    std::map<int, Fault> checkFaults;
    qint64 maxResent;  // bytes sent more than once
    // Sessions the service must have opened by the end: 2 where the first one expires and the
    // upload has to start over.
    int sessions = 1;
};

class YoutubeFaultTest : public YoutubeUploadResilienceTest,
                         public ::testing::WithParamInterface<FaultCase> {};

// The same promises are checked for each fault: one ending, a completed one, one whole video, the
// expected number of sessions and a limit on repeated bytes.
TEST_P(YoutubeFaultTest, EndsWithOneWholeVideo) {
    const FaultCase& c = GetParam();
    service.chunkFaults = c.chunkFaults;
    service.checkFaults = c.checkFaults;
    const test::PublishRecord stream = publish();

    ASSERT_EQ(stream.finalEvents().size(), 1u);
    const PublishProgress& last = stream.events.back();
    EXPECT_EQ(last.status, PublishJobStatus::completed) << last.message;
    // Joins webBase from settings(), the path for a Short and the id of the first video the
    // service made.
    EXPECT_EQ(last.url, "https://youtube.example/shorts/video-1");
    EXPECT_TRUE(uploadedOnce()) << "videos: " << service.videos().size();
    EXPECT_EQ(service.sessionsOpened(), c.sessions);
    // An upper bound, since how much of a broken chunk gets through can vary.
    EXPECT_LE(resent(), c.maxResent);
    // Makes sure the fault really happened: without this, a fault that never fired would pass as a
    // plain upload. An expired session shows in the session count instead.
    for (const auto& [chunk, fault] : c.chunkFaults) {
        if (fault == Fault::dropMidChunk) {
            EXPECT_GE(service.cutRequests(), 1) << "the connection was dropped";
        } else if (fault == Fault::unavailable || fault == Fault::rangeless ||
                   fault == Fault::rangeForFinalAnswer) {
            // These answers leave the sender without knowing what was kept, so it has to ask
            // before it sends on.
            EXPECT_GE(service.statusChecks(), 1) << "the session was asked where it stands";
        }
    }
    // A fault that is recovered from must not show up as a failure on the way, even if the run
    // completes afterwards.
    for (const PublishProgress& event : stream.events) {
        EXPECT_NE(event.status, PublishJobStatus::failed) << event.message;
    }
}

// The limits follow from what was sent before the fault. In SessionExpired chunks 0 and 1 were in
// and chunk 2 met the expiry, so up to three chunks go again; in ExpiredWhenAsked chunk 0 was in
// and chunk 1 failed, so up to two. WholeRangeForTheLastChunk allows 0, as no byte needs repeating
// once all are held.
INSTANTIATE_TEST_SUITE_P(
    Faults, YoutubeFaultTest,
    ::testing::Values(
        // Half the second chunk arrived: its whole 256 KiB unit is kept.
        FaultCase{"ConnectionDroppedMidChunk", {{1, Fault::dropMidChunk}}, {}, kChunk},
        FaultCase{
            "Unavailable503Twice", {{1, Fault::unavailable}}, {{0, Fault::unavailable}}, kChunk},
        FaultCase{"RangelessAnswer", {{2, Fault::rangeless}}, {}, kChunk},
        // Every byte is in and the video exists; only the answer is lost.
        // (The network layer may send the last chunk once more by itself
        // after the dropped connection; the video is still made once.)
        FaultCase{"FinalAnswerLost", {{3, Fault::loseFinalAnswer}}, {}, kChunk},
        // The last chunk is answered with a range that covers the whole file:
        // the video is what the session names when asked.
        FaultCase{"WholeRangeForTheLastChunk", {{3, Fault::rangeForFinalAnswer}}, {}, 0},
        // A new session starts from byte 0: what the old one had is sent again.
        FaultCase{"SessionExpired", {{2, Fault::expireSession}}, {}, 3 * kChunk, 2},
        FaultCase{"ExpiredWhenAsked",
                  {{1, Fault::unavailable}},
                  {{0, Fault::expireSession}},
                  2 * kChunk,
                  2}),
    [](const auto& param) { return std::string(param.param.label); });

// The second chunk request is refused with a 401-type fault, and the renewal hands out a different
// token, so the authorization headers tell which requests came before it and which after.
TEST_F(YoutubeUploadResilienceTest, ARefusedTokenIsRenewedOnceAndTheRequestRepeated) {
    int renewals = 0;
    renewal = [&renewals] {
        ++renewals;
        return readyFuture(AuthResult<OAuthCredentials>(
            OAuthCredentials{.accessToken = "ya29.renewed", .accountName = "Pier Films"}));
    };
    service.chunkFaults = {{1, Fault::unauthorized}};
    const test::PublishRecord stream = publish();

    EXPECT_EQ(stream.events.back().status, PublishJobStatus::completed)
        << stream.events.back().message;
    EXPECT_TRUE(uploadedOnce());
    EXPECT_EQ(renewals, 1);
    // The first session's requests in order: 0 is the accepted chunk, 1 the refused one, 2 its
    // repeat.
    const auto sent = server.requestsTo("/upload/session-1");
    // Must stop the test here, as the lines below index up to 2.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[1].header("authorization"), "Bearer ya29.first");
    EXPECT_EQ(sent[2].header("authorization"), "Bearer ya29.renewed");
    // The new token stays in use to the end of the upload, not just for the repeated request.
    EXPECT_EQ(sent.back().header("authorization"), "Bearer ya29.renewed");
}

// `arrange` prepares the fixture for one refusal; it takes the base fixture, so the cases can
// change the server, the service or the renewal.
struct RefusalCase {
    const char* label;
    std::function<void(YoutubeUploadResilienceTest&)> arrange;
    std::string message;
    bool exactly = true;  // else: the message only begins so
};

class YoutubeRefusalTest : public YoutubeUploadResilienceTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(YoutubeRefusalTest, FailsWithASentence) {
    // Has to come before publish(), which reads the renewal and the time limit when it starts the
    // run.
    GetParam().arrange(*this);
    const test::PublishRecord stream = publish();
    ASSERT_EQ(stream.finalEvents().size(), 1u);
    const PublishProgress& last = stream.events.back();
    EXPECT_EQ(last.status, PublishJobStatus::failed);
    if (GetParam().exactly) {
        EXPECT_EQ(last.message, GetParam().message);
    } else {
        EXPECT_TRUE(last.message.starts_with(GetParam().message)) << last.message;
    }
    // A refused upload must leave no video behind, not even a partial one.
    EXPECT_TRUE(service.videos().empty());
}

// Builds an error body with the code, the message and a single entry in `errors` that holds the
// reason. The text is pasted into the JSON as it is, so a caller must pass it already escaped:
// "\\n" in C++ source arrives as the JSON escape for a line break.
FakeResponse googleError(int status, const char* reason, const char* message) {
    return FakeResponse::json(status, QByteArray(R"({"error":{"code":)") +
                                          QByteArray::number(status) + R"(,"message":")" + message +
                                          R"(","errors":[{"reason":")" + reason +
                                          R"(","message":")" + message + R"("}]}})");
}

// Answers the opening request with `response`, the rest as the service does.
void openWith(YoutubeUploadResilienceTest& fixture, FakeResponse response) {
    // Replaces the fixture's handler. The response is captured by value because the lambda
    // outlives this call; the fixture can be captured by reference because its own server holds
    // the lambda.
    fixture.server.setHandler([&fixture, response](const RecordedRequest& request) {
        if (request.path == "/upload/youtube/v3/videos") {
            return response;
        }
        return fixture.service.answer(request).value_or(FakeResponse::text(404, ""));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, YoutubeRefusalTest,
    ::testing::Values(
        RefusalCase{"QuotaExceeded",
                    [](YoutubeUploadResilienceTest& f) {
                        // This case and the next two are told apart by the reason in the body,
                        // which picks the sentence shown to the user.
                        openWith(f, googleError(403, "quotaExceeded", "Quota exceeded."));
                    },
                    "YouTube's daily upload quota for Orvella is used up. Try again after "
                    "midnight Pacific Time, when YouTube renews it."},
        RefusalCase{"UploadLimitExceeded",
                    [](YoutubeUploadResilienceTest& f) {
                        openWith(f, googleError(400, "uploadLimitExceeded", "Limit."));
                    },
                    "This YouTube channel has uploaded as many videos as YouTube allows for now. "
                    "Try again in a day."},
        RefusalCase{"NoChannel",
                    [](YoutubeUploadResilienceTest& f) {
                        // The status is 401, as for a refused token, yet the user must read about
                        // the missing channel and not about signing in again.
                        openWith(f, googleError(401, "youtubeSignupRequired", "Unauthorized"));
                    },
                    "This Google account has no YouTube channel yet. Create a channel on "
                    "YouTube, then publish again."},
        // Another refusal quotes what Google said, on one line and shortened.
        RefusalCase{"OtherReasonQuoted",
                    [](YoutubeUploadResilienceTest& f) {
                        // The escaped line break must come out as a space, and the 400 letters are
                        // there to be cut. Only the beginning is compared, so the case does not
                        // fix the length kept.
                        openWith(f, googleError(400, "invalidTitle",
                                                ("Bad\\ntitle " + std::string(400, 'x')).c_str()));
                    },
                    "Exception: YouTube upload could not start: Bad title xxx", false},
        RefusalCase{
            "RefusedTwice",
            [](YoutubeUploadResilienceTest& f) {
                // The renewal succeeds, but request 2, the repeat of request 1, is refused with
                // the new token as well. The run must then end instead of renewing again and
                // again.
                f.renewal = [] {
                    return readyFuture(AuthResult<OAuthCredentials>(
                        OAuthCredentials{.accessToken = "ya29.renewed"}));
                };
                f.service.chunkFaults = {{1, Fault::unauthorized}, {2, Fault::unauthorized}};
            },
            "YouTube no longer accepts this account's sign-in. Connect the account "
            "again, then publish again."},
        RefusalCase{"RenewalRefused",
                    [](YoutubeUploadResilienceTest& f) {
                        // Here the renewal itself fails, after the very first chunk request, and
                        // the user gets the same sentence as in RefusedTwice.
                        f.renewal = [] {
                            return readyFuture(
                                AuthResult<OAuthCredentials>::oauth("Token refresh failed."));
                        };
                        f.service.chunkFaults = {{0, Fault::unauthorized}};
                    },
                    "YouTube no longer accepts this account's sign-in. Connect the account "
                    "again, then publish again."},
        // Every chunk is answered 308 without a range: the session keeps
        // nothing, and five checks in a row find it where it was.
        RefusalCase{"RangeDoesNotAdvance",
                    [](YoutubeUploadResilienceTest& f) {
                        // Starts at 1 so that chunk 0 is kept: the upload is stuck at 524288, one
                        // chunk, and not at 0. Nineteen faults are more than the five fruitless
                        // checks need.
                        for (int chunk = 1; chunk < 20; ++chunk) {
                            f.service.chunkFaults[chunk] = Fault::rangeless;
                        }
                    },
                    "YouTube is not taking more of the upload: 5 checks in a row found it stuck "
                    "at 524288 of 2096152 bytes. Publish again later to continue from there."},
        RefusalCase{"FailingTooLong",
                    [](YoutubeUploadResilienceTest& f) {
                        // Longer than several waits of at most a few milliseconds, so there are
                        // retries before the run gives up.
                        f.giveUpAfter = 30ms;
                        // Covers chunks and checks alike, and far enough that no request gets a
                        // good answer before the 30 ms are over.
                        for (int n = 0; n < 1000; ++n) {
                            f.service.chunkFaults[n] = Fault::unavailable;
                            f.service.checkFaults[n] = Fault::unavailable;
                        }
                    },
                    "YouTube upload stopped after failing", false}),
    [](const auto& param) { return std::string(param.param.label); });

// The run asked for a public video and the service answers "private". That still counts as
// completed, but the message must tell the user about the difference.
TEST_F(YoutubeUploadResilienceTest, ReportsTheVideoYouTubeKeptPrivate) {
    service.finalPrivacy = "private";
    const test::PublishRecord stream = publish();
    EXPECT_EQ(stream.events.back().status, PublishJobStatus::completed);
    EXPECT_EQ(stream.events.back().message,
              "Published to YouTube as a private video: YouTube keeps videos from apps it has not "
              "yet verified private. Change the visibility in YouTube Studio.");
}

// Between runs: the session is on record from the moment it is open.
class YoutubeResumeTest : public YoutubeUploadResilienceTest {
public:
    // Sets the store before any run starts, so settings() passes it to each publisher of the test,
    // and a later run finds what an earlier one recorded. Its file lies in the temporary folder
    // and goes away with it.
    YoutubeResumeTest() {
        sessions = std::make_shared<const UploadSessionStore>(
            folder.filePath(UploadSessionStore::kFileName), clock);
    }

    // A run cancelled once the service holds two chunks.
    void interruptAfterTwoChunks() {
        YoutubePublisher publisher(http, settings());
        std::unique_ptr<PublishRun> run = start(publisher);
        // Keeps a plain pointer because the unique_ptr is moved into recordToEnd() below; the move
        // changes the owner, not the run's address. The cancel comes once 1048576 bytes are held.
        service.chunkKept = [upload = run.get()](qint64 kept) {
            if (kept >= 2 * kChunk) {
                upload->cancel();
            }
        };
        const test::PublishRecord first = test::recordToEnd(std::move(run));
        // The hook points at a run that has ended; left in place, the next upload would call
        // cancel() through it.
        service.chunkKept = {};
        ASSERT_TRUE(first.finalEvents().empty()) << "a cancelled run reports no ending";
        ASSERT_EQ(sessions->load().uploads.size(), 1u) << "the record outlives the run";
    }
};

// The second publish() uses a new publisher, so what it knows of the first run comes from the
// store and from the service's answers.
TEST_F(YoutubeResumeTest, ALaterRunContinuesTheSessionAndForgetsItOnceDone) {
    interruptAfterTwoChunks();
    const UploadSessionRecord record = sessions->load().uploads.front();
    EXPECT_EQ(record.path, QFileInfo(path).absoluteFilePath().toStdString());
    EXPECT_EQ(record.size, kFileSize);
    EXPECT_EQ(record.account, "Pier Films");
    EXPECT_EQ(record.sessionUrl, (server.base() + "/upload/session-1").toStdString());
    QFile stored(sessions->path());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The access tokens here begin with "ya29", so this catches either of them.
    EXPECT_FALSE(stored.readAll().contains("ya29")) << "no token on record";

    const test::PublishRecord second = publish();
    EXPECT_EQ(second.events.back().status, PublishJobStatus::completed);
    EXPECT_TRUE(uploadedOnce());
    EXPECT_EQ(service.sessionsOpened(), 1);
    // The cancel may catch the third chunk on its way, so up to one chunk can be sent again.
    EXPECT_LE(resent(), kChunk);
    // 1048576 of 2096152 bytes is 0.5002. A run that began again from byte 0 would report far
    // less.
    EXPECT_NEAR(*second.events[1].progress, 0.5, 0.01) << "the first report is the offset found";
    EXPECT_TRUE(sessions->load().uploads.empty());
}

// Both rounds share one fixture, so sessions, checks and videos add up across them and the
// expectations are relative to the counts before each run. The second round uploads the file as
// the first one changed it.
TEST_F(YoutubeResumeTest, AChangedFileOrAnExpiredSessionStartsAfresh) {
    for (const bool changeFile : {true, false}) {
        SCOPED_TRACE(changeFile ? "changed file" : "expired session");
        interruptAfterTwoChunks();
        const int opened = service.sessionsOpened();
        if (changeFile) {
            // One byte longer and different throughout, so going on with the old session would mix
            // two files.
            content = patterned(kFileSize + 1, 7);
            writeContent(content);
        } else {
            // Faults are keyed by the number of the check, so the current count names the next
            // one: the check the later run makes before it continues.
            service.checkFaults = {{service.statusChecks(), Fault::expireSession}};
        }
        const test::PublishRecord again = publish();
        EXPECT_EQ(again.events.back().status, PublishJobStatus::completed)
            << again.events.back().message;
        EXPECT_EQ(service.sessionsOpened(), opened + 1);
        ASSERT_FALSE(service.videos().empty());
        // The first round's video is still in the list, so the newest is compared and
        // uploadedOnce() would not fit.
        EXPECT_EQ(service.videos().back().bytes, content);
        // Also what the next round relies on: interruptAfterTwoChunks() expects exactly one
        // record.
        EXPECT_TRUE(sessions->load().uploads.empty());
    }
}

}  // namespace
}  // namespace orvella
