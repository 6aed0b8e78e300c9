/*
 * Tests posting a video to TikTok, from the chunk arithmetic up to whole jobs against a local HTTP
 * server. A job asks for the creator's privacy levels, starts the post, sends the file in chunks
 * to the upload URL it was given, then polls the status with the publish id. The fixture scripts
 * the server's answer to each step, and tests change those answers and the settings before they
 * publish. They then compare the requests the server recorded with the progress events the job
 * reported.
 */
#include "infrastructure/publishing/tiktok/tiktok_publisher.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/async/ready_future.h"
#include "fake_http_server.h"
#include "support/job_recorder.h"
#include "support/qt_printers.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::RecordedRequest;

constexpr qint64 kMiB = 1024 * 1024;

// A video size with the plan expected for it, given as chunk size and chunk count, and the length
// of each chunk that follows from that plan.
struct PlanCase {
    qint64 videoSize;
    TiktokChunkPlan plan;
    std::vector<qint64> chunkLengths;
};

class TiktokChunkPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(TiktokChunkPlanTest, SplitsTheFileAsTikTokExpects) {
    const PlanCase& c = GetParam();
    const TiktokChunkPlan plan = TiktokChunkPlan::forVideo(c.videoSize);
    EXPECT_EQ(plan, c.plan);
    std::vector<qint64> lengths;
    qint64 start = 0;
    // chunkEnd is exclusive, and each chunk starts where the previous one ended. The lengths
    // therefore have to add up to the video size, which the last check confirms.
    for (qint64 i = 0; i < plan.totalChunkCount; ++i) {
        const qint64 end = plan.chunkEnd(i, c.videoSize);
        lengths.push_back(end - start);
        start = end;
    }
    EXPECT_EQ(lengths, c.chunkLengths);
    EXPECT_EQ(start, c.videoSize) << "every byte is sent once";
}

// Up to 64 MiB the file goes as one chunk of its own size. Above that the chunk size is 32 MiB and
// the count is rounded down, so the last chunk takes the remainder: 100 MiB gives 3 chunks, the
// last of 32 + 4 = 36 MiB. One byte below 128 MiB still gives 3, with a last chunk of 64 MiB - 1,
// while 128 MiB gives 4 equal ones.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TiktokChunkPlanTest,
    ::testing::Values(
        PlanCase{1, {1, 1}, {1}}, PlanCase{50 * kMiB, {52'428'800, 1}, {52'428'800}},
        PlanCase{64 * kMiB, {64 * kMiB, 1}, {64 * kMiB}},
        PlanCase{64 * kMiB + 1, {32 * kMiB, 2}, {32 * kMiB, 32 * kMiB + 1}},
        PlanCase{100 * kMiB, {32 * kMiB, 3}, {32 * kMiB, 32 * kMiB, 36 * kMiB}},
        PlanCase{128 * kMiB - 1, {32 * kMiB, 3}, {32 * kMiB, 32 * kMiB, 64 * kMiB - 1}},
        PlanCase{128 * kMiB, {32 * kMiB, 4}, {32 * kMiB, 32 * kMiB, 32 * kMiB, 32 * kMiB}}));

// The privacy the user wants, the levels TikTok offers the creator, and the level that should be
// sent.
struct PrivacyCase {
    PublishPrivacy privacy;
    std::vector<std::string> allowed;
    std::string level;
};

class TiktokPrivacyLevelTest : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(TiktokPrivacyLevelTest, AsksForWhatTheCreatorMayUse) {
    EXPECT_EQ(TiktokPublisher::privacyLevel(GetParam().privacy, GetParam().allowed),
              GetParam().level);
}

// An empty list means the offer is unknown, so the wanted level is sent as it is: public stays
// public, and unlisted becomes SELF_ONLY. When the wanted level is not offered, one that is
// offered takes its place, as with public against a list of SELF_ONLY alone. A match is found
// anywhere in the list, so a draft takes SELF_ONLY from second place.
INSTANTIATE_TEST_SUITE_P(
    Levels, TiktokPrivacyLevelTest,
    ::testing::Values(
        PrivacyCase{PublishPrivacy::public_, {}, "PUBLIC_TO_EVERYONE"},
        PrivacyCase{PublishPrivacy::public_, {"SELF_ONLY"}, "SELF_ONLY"},
        PrivacyCase{PublishPrivacy::public_,
                    {"MUTUAL_FOLLOW_FRIENDS", "PUBLIC_TO_EVERYONE"},
                    "PUBLIC_TO_EVERYONE"},
        PrivacyCase{PublishPrivacy::private_, {"FOLLOWER_OF_CREATOR"}, "FOLLOWER_OF_CREATOR"},
        PrivacyCase{PublishPrivacy::unlisted, {}, "SELF_ONLY"},
        PrivacyCase{PublishPrivacy::draft, {"PUBLIC_TO_EVERYONE", "SELF_ONLY"}, "SELF_ONLY"}));

// Runs a TikTok publisher against a scripted server. Left alone, the script lets a job succeed; a
// test overrides just the step it is about. The members are public because the parameterized cases
// change them from lambdas outside the class.
class TiktokPublisherTest : public ::testing::Test {
public:
    TiktokPublisherTest() {
        // The handler looks at the members on each request, so answers set after construction
        // still take effect.
        server.setHandler([this](const RecordedRequest& request) { return answer(request); });
    }

    FakeResponse answer(const RecordedRequest& request) {
        if (request.path == "/v2/post/publish/creator_info/query/") {
            return creatorAnswer;
        }
        if (request.path == "/v2/post/publish/video/init/") {
            // The default answer is built per request because it needs the server's own address:
            // the upload URL must lead the chunks back to this server.
            return initAnswer.value_or(
                FakeResponse::json(200, R"({"data":{"publish_id":"p-1","upload_url":")" +
                                            (server.base() + "/upload/tt-1").toLatin1() +
                                            R"("},"error":{"code":"ok","message":""}})"));
        }
        if (request.path == "/upload/tt-1") {
            // Counts attempts, not distinct chunks, so a retry takes the next scripted answer.
            // Once the list is used up, chunks are accepted with 201.
            const std::size_t attempt = chunkAttempts++;
            return attempt < chunkAnswers.size() ? chunkAnswers[attempt]
                                                 : FakeResponse::text(201, "");
        }
        if (request.path == "/v2/post/publish/status/fetch/") {
            // Once the scripted statuses run out, the post is reported as published, so a test
            // lists only the polls that come before success.
            const std::size_t poll = polls++;
            return poll < statusAnswers.size() ? statusAnswers[poll] : status("PUBLISH_COMPLETE");
        }
        return FakeResponse::text(404, "");
    }

    // Builds a status answer without an error. The extra text goes inside the data object right
    // after the status value, so it has to begin with a comma.
    static FakeResponse status(const char* value, const char* extra = "") {
        return FakeResponse::json(200, QByteArray(R"({"data":{"status":")") + value + "\"" + extra +
                                           R"(},"error":{"code":"ok","message":""}})");
    }

    // Makes a file of the given size without writing its contents. The name is the same each time,
    // so a second call in one test replaces the first file.
    QString sparseFile(qint64 size) {
        const QString path = folder.filePath("render.mp4");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));  // sparse: no data written
        return path;
    }

    // Runs one job to its end, with a limit of 120 seconds because some cases send 100 MiB. The
    // publisher is built here from the current settings, so a test must change them before this
    // call.
    test::PublishRecord publish(const QString& path, PublishMetadata metadata = {.title = "Pier"}) {
        TiktokPublisher publisher(http, settings);
        return test::recordToEnd(publisher.publish({.videoPath = path.toStdString(),
                                                    .target = PublishTarget::tiktok,
                                                    .metadata = std::move(metadata)},
                                                   {.accessToken = "act.token"}),
                                 120s);
    }

    std::vector<RecordedRequest> chunks() const { return server.requestsTo("/upload/tt-1"); }

    test::FakeHttpServer server;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
    QTemporaryDir folder;
    // Reads server.base() while the fixture is being built, so server must stay declared above it.
    // The waits are a few milliseconds to keep retries and polls short.
    TiktokPublisher::Settings settings{.apiBase = server.base(),
                                       .chunkSize = TiktokChunkPlan::kChunkSize,
                                       .pollInterval = 10ms,
                                       .maxPolls = 90,
                                       .retryWait = 20ms};
    FakeResponse creatorAnswer = FakeResponse::json(
        200, R"({"data":{"privacy_level_options":["PUBLIC_TO_EVERYONE","SELF_ONLY"]}})");
    // While unset, the post starts normally with publish id p-1.
    std::optional<FakeResponse> initAnswer;
    std::vector<FakeResponse> chunkAnswers;
    std::vector<FakeResponse> statusAnswers;
    // These counters pick the next scripted answer and carry on across jobs in one test. A test
    // that scripts a second job has to reset them, as the token renewal test does with polls.
    std::size_t chunkAttempts = 0;
    std::size_t polls = 0;
};

TEST_F(TiktokPublisherTest, PostsInChunksThenPollsUntilPublished) {
    settings.chunkSize = kMiB;
    // 3.5 MiB in chunks of 1 MiB gives 3 chunks, not 4: the half is added to the last one, which
    // becomes 1.5 MiB.
    const QString path = sparseFile(3 * kMiB + kMiB / 2);
    statusAnswers = {status("PROCESSING_UPLOAD"), status("PROCESSING_DOWNLOAD")};
    const test::PublishRecord stream = publish(path, {.title = "Pier",
                                                      .description = "Evening",
                                                      .hashtags = {"sea"},
                                                      .privacy = PublishPrivacy::public_});
    ASSERT_EQ(stream.finalEvents().size(), 1u);

    const auto creator = server.requestsTo("/v2/post/publish/creator_info/query/");
    ASSERT_EQ(creator.size(), 1u);
    EXPECT_EQ(creator.front().method, "POST");
    EXPECT_EQ(creator.front().header("authorization"), "Bearer act.token");
    EXPECT_EQ(creator.front().header("content-type"), "application/json; charset=UTF-8");

    const auto init = server.requestsTo("/v2/post/publish/video/init/");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init.front().header("authorization"), "Bearer act.token");
    // Compares the whole text, so the order of the keys counts too. Title, description and
    // hashtags are joined by line breaks into the one title field, with a # before the tag.
    EXPECT_EQ(init.front().body.toStdString(),
              R"({"post_info":{"title":"Pier\nEvening\n#sea","privacy_level":"PUBLIC_TO_EVERYONE",)"
              R"("disable_duet":false,"disable_comment":false,"disable_stitch":false,)"
              R"("brand_content_toggle":false,"brand_organic_toggle":false},)"
              R"("source_info":{"source":"FILE_UPLOAD","video_size":3670016,)"
              R"("chunk_size":1048576,"total_chunk_count":3}})");

    const auto sent = chunks();
    ASSERT_EQ(sent.size(), 3u);
    // Both ends of a Content-Range are inclusive, so the first MiB is 0-1048575. The last range
    // covers 3670016 - 2097152 = 1572864 bytes, the 1.5 MiB chunk.
    const std::vector<QByteArray> ranges = {"bytes 0-1048575/3670016",
                                            "bytes 1048576-2097151/3670016",
                                            "bytes 2097152-3670015/3670016"};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].method, "PUT");
        EXPECT_EQ(sent[i].header("content-range"), ranges[i]);
        EXPECT_EQ(sent[i].header("content-type"), "video/mp4");
        EXPECT_EQ(sent[i].header("content-length").toLongLong(), sent[i].bodySize);
        EXPECT_FALSE(sent[i].hasHeader("authorization")) << "the upload URL carries its own grant";
    }

    const auto polled = server.requestsTo("/v2/post/publish/status/fetch/");
    // Two scripted processing answers, then the default one that says the post is complete.
    ASSERT_EQ(polled.size(), 3u);
    EXPECT_EQ(polled.front().body, R"({"publish_id":"p-1"})");

    // One event for the start and one after each of the three chunks make four uploading events.
    // Two polls said the video was still processing, yet that is reported once.
    EXPECT_EQ(
        stream.statusesFor(PublishTarget::tiktok),
        (std::vector<PublishJobStatus>{PublishJobStatus::uploading, PublishJobStatus::uploading,
                                       PublishJobStatus::uploading, PublishJobStatus::uploading,
                                       PublishJobStatus::processing, PublishJobStatus::completed}));
    EXPECT_EQ(stream.events[0].message, "Starting TikTok upload.");
    EXPECT_EQ(stream.events[0].progress, 0.0);
    EXPECT_EQ(stream.events[1].message, "Uploading to TikTok.");
    // Progress is the share of bytes sent, not of chunks: 1 MiB out of 3.5, about 0.286, where
    // counting chunks would give a third.
    EXPECT_NEAR(*stream.events[1].progress, 1.0 / 3.5, 1e-9);
    EXPECT_EQ(stream.events[3].progress, 1.0);
    EXPECT_EQ(stream.events[4], (PublishProgress{.target = PublishTarget::tiktok,
                                                 .status = PublishJobStatus::processing,
                                                 .message = "TikTok is processing the video.",
                                                 .progress = 1.0}));
    EXPECT_EQ(stream.events[5], (PublishProgress{.target = PublishTarget::tiktok,
                                                 .status = PublishJobStatus::completed,
                                                 .message = "Published to TikTok.",
                                                 .progress = 1.0}));
}

// A file size and the Content-Range header expected for each of its chunks, in sending order.
struct ChunkingCase {
    qint64 size;
    std::vector<QByteArray> ranges;
};

class TiktokChunkingTest : public TiktokPublisherTest,
                           public ::testing::WithParamInterface<ChunkingCase> {};

// Real chunk sizes through a real connection, from sparse files.
TEST_P(TiktokChunkingTest, SendsTheRangesOfThePlan) {
    // Only the headers are checked, and the bodies add up to as much as 100 MiB, so the server is
    // told to keep none of them.
    server.setBodyKeepLimit(0);
    const test::PublishRecord stream = publish(sparseFile(GetParam().size));
    // Checked first, so a job that fails shows its own message instead of a puzzling difference in
    // the number of chunks.
    ASSERT_EQ(stream.events.back().status, PublishJobStatus::completed)
        << stream.events.back().message;
    const auto sent = chunks();
    ASSERT_EQ(sent.size(), GetParam().ranges.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].header("content-range"), GetParam().ranges[i]);
    }
}

// The sizes sit around the 64 MiB limit. At 67108864 bytes there is one range; one byte more gives
// two, and the second ends at 67108864, the index of the extra byte.
INSTANTIATE_TEST_SUITE_P(Files, TiktokChunkingTest,
                         ::testing::Values(ChunkingCase{50 * kMiB, {"bytes 0-52428799/52428800"}},
                                           ChunkingCase{64 * kMiB, {"bytes 0-67108863/67108864"}},
                                           ChunkingCase{64 * kMiB + 1,
                                                        {"bytes 0-33554431/67108865",
                                                         "bytes 33554432-67108864/67108865"}},
                                           ChunkingCase{100 * kMiB,
                                                        {"bytes 0-33554431/104857600",
                                                         "bytes 33554432-67108863/104857600",
                                                         "bytes 67108864-104857599/104857600"}}));

TEST_F(TiktokPublisherTest, RetriesAChunkAfterTwoThenFourUnits) {
    // Longer than the fixture's 20 ms, so that the waits stand out from ordinary delays. The wait
    // doubles after the second failure, from 100 to 200 ms.
    settings.retryWait = 100ms;
    chunkAnswers = {FakeResponse::text(500, "busy"), FakeResponse::text(502, "busy"),
                    FakeResponse::text(200, "")};
    const test::PublishRecord stream = publish(sparseFile(1000));
    EXPECT_EQ(stream.events.back().status, PublishJobStatus::completed);
    ASSERT_EQ(chunks().size(), 3u);
    // arrivals() is read with the same index as requests(), so the upload entries have to be
    // picked out by path, past the creator info and init requests.
    std::vector<qint64> at;
    for (std::size_t i = 0; i < server.requests().size(); ++i) {
        if (server.requests()[i].path == "/upload/tt-1") {
            at.push_back(server.arrivals()[i]);
        }
    }
    // Only lower bounds, with 5 ms of tolerance, since a busy machine can make a wait longer but
    // should not make it shorter.
    EXPECT_GE(at[1] - at[0], 95) << "one unit after the first failure";
    EXPECT_GE(at[2] - at[1], 195) << "two units after the second";
}

// When exactly is false, attempts is the least number of requests the server must see, and message
// is only the beginning of the text.
struct ChunkFailureCase {
    const char* label;
    std::vector<FakeResponse> answers;
    std::size_t attempts;  // requests the server sees
    std::string message;
    bool exactly = true;
};

class TiktokChunkFailureTest : public TiktokPublisherTest,
                               public ::testing::WithParamInterface<ChunkFailureCase> {};

TEST_P(TiktokChunkFailureTest, FailsTheJob) {
    chunkAnswers = GetParam().answers;
    const test::PublishRecord stream = publish(sparseFile(1000));
    // The network layer itself may resend a request whose connection dropped
    // before any answer, so drops may reach the server more often.
    if (GetParam().exactly) {
        EXPECT_EQ(chunks().size(), GetParam().attempts);
    } else {
        EXPECT_GE(chunks().size(), GetParam().attempts);
    }
    const PublishProgress& last = stream.events.back();
    EXPECT_EQ(last.status, PublishJobStatus::failed);
    if (GetParam().exactly) {
        EXPECT_EQ(last.message, GetParam().message);
    } else {
        EXPECT_TRUE(last.message.starts_with(GetParam().message)) << last.message;
    }
    // A job whose upload failed must not go on to ask for the status of the post.
    EXPECT_TRUE(server.requestsTo("/v2/post/publish/status/fetch/").empty());
}

// A 403 ends the job on the first attempt, while server errors and drops are tried three times.
// The final message wraps the last failure, so it says "down" and not "a" or "b". Six drops are
// scripted for three attempts because a resend by the network layer uses up an entry as well; if
// the list ran out, the default 201 would let the upload succeed.
INSTANTIATE_TEST_SUITE_P(
    Answers, TiktokChunkFailureTest,
    ::testing::Values(
        ChunkFailureCase{"RefusedAtOnce",
                         {FakeResponse::text(403, "forbidden")},
                         1,
                         "Exception: TikTok chunk upload failed: forbidden"},
        ChunkFailureCase{"ThreeServerErrors",
                         {FakeResponse::text(500, "a"), FakeResponse::text(500, "b"),
                          FakeResponse::text(503, "down")},
                         3,
                         "Exception: TikTok chunk upload failed after retries: Exception: TikTok "
                         "chunk upload failed: down"},
        ChunkFailureCase{
            "ThreeDrops",
            {FakeResponse::dropped(), FakeResponse::dropped(), FakeResponse::dropped(),
             FakeResponse::dropped(), FakeResponse::dropped(), FakeResponse::dropped()},
            3,
            "Exception: TikTok chunk upload failed after retries: Connection closed",
            false}),
    [](const auto& param) { return std::string(param.param.label); });

struct AnswerCase {
    const char* label;
    // Receives the fixture of the running test, since the cases are created before any fixture
    // exists.
    std::function<void(TiktokPublisherTest&)> arrange;
    PublishJobStatus status;
    std::string message;
};

class TiktokAnswerTest : public TiktokPublisherTest,
                         public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TiktokAnswerTest, EndsAsTikTokSays) {
    // Has to come before publish, which copies the settings and starts the requests.
    GetParam().arrange(*this);
    const test::PublishRecord stream = publish(sparseFile(1000));
    ASSERT_EQ(stream.finalEvents().size(), 1u);
    EXPECT_EQ(stream.events.back().status, GetParam().status);
    EXPECT_EQ(stream.events.back().message, GetParam().message);
    EXPECT_EQ(stream.events.back().url, std::nullopt);
}

// Covers the answers that decide how a job ends outside the chunk upload. Some error codes have a
// sentence of their own for the user; for others the message from TikTok is shown, and failing
// that the bare code.
INSTANTIATE_TEST_SUITE_P(
    Answers, TiktokAnswerTest,
    ::testing::Values(
        AnswerCase{
            "InitErrorMessage",
            [](TiktokPublisherTest& fixture) {
                // The line break inside the JSON message has to arrive as a space, so that the
                // error stays on one line.
                fixture.initAnswer = FakeResponse::json(400, R"({"error":{"code":"invalid_params",)"
                                                             R"("message":"Bad\nchunk size."}})");
            },
            PublishJobStatus::failed, "Exception: TikTok upload could not start: Bad chunk size."},
        AnswerCase{"InitErrorWithASentence",
                   [](TiktokPublisherTest& fixture) {
                       // The error code selects the sentence, and TikTok's own "Daily post cap
                       // reached." does not appear in it.
                       fixture.initAnswer =
                           FakeResponse::json(403, R"({"error":{"code":"spam_risk_too_many_posts",)"
                                                   R"("message":"Daily post cap reached."}})");
                   },
                   PublishJobStatus::failed,
                   "This TikTok account has posted as often as TikTok allows in a day. Try again "
                   "tomorrow."},
        AnswerCase{"StatusErrorWithASentence",
                   [](TiktokPublisherTest& fixture) {
                       // The HTTP status is 200, so the failure is recognizable only from the
                       // error code in the body.
                       fixture.statusAnswers = {FakeResponse::json(
                           200, R"({"error":{"code":"scope_not_authorized","message":"no"}})")};
                   },
                   PublishJobStatus::failed,
                   "The TikTok account did not allow Orvella to post videos. Connect TikTok again "
                   "and allow posting."},
        // Blips while TikTok processes: the next poll asks again.
        AnswerCase{"StatusFailingTwice",
                   [](TiktokPublisherTest& fixture) {
                       // Neither a 503 nor a dropped connection ends the job here. After the
                       // processing answer the list is used up, and the next poll gets the default
                       // success.
                       fixture.statusAnswers = {FakeResponse::text(503, "busy"),
                                                FakeResponse::dropped(),
                                                TiktokPublisherTest::status("PROCESSING_UPLOAD")};
                   },
                   PublishJobStatus::completed, "Published to TikTok."},
        AnswerCase{"StatusRefused4xx",
                   [](TiktokPublisherTest& fixture) {
                       // The 503 is passed over, but the 404 that follows is final, and its body
                       // becomes the message.
                       fixture.statusAnswers = {FakeResponse::text(503, "busy"),
                                                FakeResponse::text(404, "no such post")};
                   },
                   PublishJobStatus::failed, "Exception: TikTok publish failed: no such post"},
        AnswerCase{"InitErrorCodeOnly",
                   [](TiktokPublisherTest& fixture) {
                       // With no message in the error object, the code itself is shown, and the
                       // 200 status does not turn it into a success.
                       fixture.initAnswer =
                           FakeResponse::json(200, R"({"error":{"code":"access_token_invalid"}})");
                   },
                   PublishJobStatus::failed,
                   "Exception: TikTok upload could not start: access_token_invalid"},
        AnswerCase{"InitWithoutUploadUrl",
                   [](TiktokPublisherTest& fixture) {
                       // The error code says "ok", yet without an upload URL there is nowhere to
                       // send the file, so the job has to stop here.
                       fixture.initAnswer = FakeResponse::json(
                           200, R"({"data":{"publish_id":"p"},"error":{"code":"ok"}})");
                   },
                   PublishJobStatus::failed, "Exception: TikTok init returned no upload URL."},
        AnswerCase{"InitWithAFileUrl",
                   [](TiktokPublisherTest& fixture) {
                       // An upload URL that is not a web address is treated as if none had been
                       // given.
                       fixture.initAnswer = FakeResponse::json(
                           200, R"({"data":{"publish_id":"p","upload_url":"file:///tmp/x"}})");
                   },
                   PublishJobStatus::failed, "Exception: TikTok init returned no upload URL."},
        AnswerCase{"InitWithPlainHttpElsewhere",
                   [](TiktokPublisherTest& fixture) {
                       // Plain http to a foreign host is turned down as well, with the same
                       // message, so the video is not sent there unencrypted.
                       fixture.initAnswer = FakeResponse::json(
                           200,
                           R"({"data":{"publish_id":"p","upload_url":"http://tt.example/u"}})");
                   },
                   PublishJobStatus::failed, "Exception: TikTok init returned no upload URL."},
        AnswerCase{"ReportedFailed",
                   [](TiktokPublisherTest& fixture) {
                       // The reason given by TikTok is passed on unchanged after a fixed
                       // beginning.
                       fixture.statusAnswers = {
                           TiktokPublisherTest::status("PROCESSING_UPLOAD"),
                           TiktokPublisherTest::status(
                               "FAILED", R"(,"fail_reason":"file_format_check_failed")")};
                   },
                   PublishJobStatus::failed,
                   "TikTok reported the upload failed: file_format_check_failed"},
        AnswerCase{"ReportedFailedWithoutReason",
                   [](TiktokPublisherTest& fixture) {
                       // Without a fail_reason, the word "unknown" takes its place.
                       fixture.statusAnswers = {TiktokPublisherTest::status("FAILED")};
                   },
                   PublishJobStatus::failed, "TikTok reported the upload failed: unknown"},
        AnswerCase{"StatusError",
                   [](TiktokPublisherTest& fixture) {
                       fixture.statusAnswers = {FakeResponse::json(
                           200,
                           R"({"error":{"code":"invalid_publish_id","message":"Unknown id"}})")};
                   },
                   PublishJobStatus::failed, "Exception: TikTok publish failed: Unknown id"},
        AnswerCase{"StillProcessing",
                   [](TiktokPublisherTest& fixture) {
                       // Three polls are allowed. The third answer has no status at all and counts
                       // as still processing, so the job ends there and the fourth answer is not
                       // fetched. The end is completed rather than failed, because the file did
                       // arrive; only the message tells the user to look in the app.
                       fixture.settings.maxPolls = 3;
                       fixture.statusAnswers = {TiktokPublisherTest::status("PROCESSING_UPLOAD"),
                                                TiktokPublisherTest::status("PROCESSING_UPLOAD"),
                                                FakeResponse::json(200, R"({"data":{}})"),
                                                TiktokPublisherTest::status("PUBLISH_COMPLETE")};
                   },
                   PublishJobStatus::completed,
                   "Uploaded to TikTok. Finish posting from the TikTok app (inbox/drafts) if it "
                   "does not appear automatically."}),
    [](const auto& param) { return std::string(param.param.label); });

// The fourth scripted answer would report success, so a count of 3 shows that the limit ended the
// polling and not the answer.
TEST_F(TiktokPublisherTest, StopsPollingAfterTheLimit) {
    settings.maxPolls = 3;
    statusAnswers = {status("PROCESSING_UPLOAD"), status("PROCESSING_UPLOAD"),
                     status("PROCESSING_UPLOAD"), status("PUBLISH_COMPLETE")};
    publish(sparseFile(10));
    EXPECT_EQ(server.requestsTo("/v2/post/publish/status/fetch/").size(), 3u);
}

TEST_F(TiktokPublisherTest, ACreatorInfoFailureSendsTheWantedLevel) {
    // Failing to learn the allowed levels does not stop the post; it goes out with the level the
    // user asked for.
    creatorAnswer = FakeResponse::text(500, "oops");
    publish(sparseFile(10), {.title = "T", .privacy = PublishPrivacy::public_});
    const auto init = server.requestsTo("/v2/post/publish/video/init/");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_TRUE(init.front().body.contains(R"("privacy_level":"PUBLIC_TO_EVERYONE")"));

    // The same wish with a working answer that offers only SELF_ONLY: now the level is lowered.
    // Both jobs use one server, so back() picks the second init request.
    creatorAnswer = FakeResponse::json(200, R"({"data":{"privacy_level_options":["SELF_ONLY"]}})");
    publish(sparseFile(10), {.title = "T", .privacy = PublishPrivacy::public_});
    EXPECT_TRUE(server.requestsTo("/v2/post/publish/video/init/")
                    .back()
                    .body.contains(R"("privacy_level":"SELF_ONLY")"));
}

// Stopping a post while it waits (to retry a chunk, or between two status
// polls): its timer finds it stopped and sends nothing more.
struct StopCase {
    const char* label;
    // Chooses the wait to interrupt: between two status polls when true, before a chunk retry when
    // false.
    bool duringPolls;
    // Chooses how to stop: by destroying the run when true, by cancelling it when false.
    bool destroy;
};

class TiktokStopTest : public TiktokPublisherTest,
                       public ::testing::WithParamInterface<StopCase> {};

TEST_P(TiktokStopTest, SendsNothingAfterTheStop) {
    const StopCase& c = GetParam();
    // 200 ms is long enough for the stop, about 50 ms after the first request, to fall within the
    // wait. It is also short enough that a timer still active would fire during the 500 ms watched
    // afterwards.
    settings.retryWait = 200ms;
    settings.pollInterval = 200ms;
    if (c.duringPolls) {
        // Enough processing answers that polling would carry on if the stop had no effect.
        statusAnswers.assign(4, status("PROCESSING_UPLOAD"));
    } else {
        chunkAnswers = {FakeResponse::text(500, "busy")};
    }
    // The fixture's publish() waits for the end of the job, so the run is started by hand here to
    // have something to stop halfway.
    TiktokPublisher publisher(http, settings);
    std::unique_ptr<PublishRun> post =
        publisher.publish({.videoPath = sparseFile(1000).toStdString(),
                           .target = PublishTarget::tiktok,
                           .metadata = {.title = "T"}},
                          {.accessToken = "act.token"});
    test::PublishRecord recorded;
    test::follow(*post, recorded);
    const QByteArray waitsAfter = c.duringPolls ? "/v2/post/publish/status/fetch/" : "/upload/tt-1";
    // The first request to this path marks the start of the wait that the case wants to interrupt.
    ASSERT_TRUE(test::waitUntil([&] { return !server.requestsTo(waitsAfter).empty(); }));
    test::waitUntil([] { return false; }, 50);  // the answer is in; the post waits
    const std::size_t requests = server.requests().size();
    const std::size_t heard = recorded.events.size();
    if (c.destroy) {
        post.reset();
    } else {
        post->cancel();
    }
    // The condition is never true, so this lets the full 500 ms pass, more than twice the wait
    // that was interrupted.
    test::waitUntil([] { return false; }, 500);
    EXPECT_EQ(server.requests().size(), requests);
    // Cancelling must not add a progress event either.
    EXPECT_EQ(recorded.events.size(), heard);
    // A cancelled run still announces its end once, while a destroyed one announces nothing.
    EXPECT_EQ(recorded.endings, c.destroy ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, TiktokStopTest,
                         ::testing::Values(StopCase{"CancelBeforeARetry", false, false},
                                           StopCase{"DestroyBeforeARetry", false, true},
                                           StopCase{"CancelBetweenPolls", true, false},
                                           StopCase{"DestroyBetweenPolls", true, true}),
                         [](const auto& param) { return std::string(param.param.label); });

// A refused token (401) on any TikTok call is renewed once and the call
// repeated with the new one; refused again, the account must be connected
// again.
TEST_F(TiktokPublisherTest, RenewsARefusedTokenOnce) {
    const FakeResponse refused =
        FakeResponse::json(401, R"({"error":{"code":"access_token_invalid","message":"expired"}})");
    // Both rounds share one server whose request list keeps growing, so the earlier polls are
    // counted first and the checks below start from there.
    for (const bool refusedTwice : {false, true}) {
        SCOPED_TRACE(refusedTwice ? "refused twice" : "refused once");
        const std::size_t before = server.requestsTo("/v2/post/publish/status/fetch/").size();
        // The first round leaves this counter at 2; without the reset, the second round would skip
        // its refusals and succeed.
        polls = 0;
        // With a single refusal, the repeated poll finds the list used up and gets the default
        // success.
        statusAnswers = {refused};
        if (refusedTwice) {
            statusAnswers.push_back(refused);
        }
        int renewals = 0;
        TiktokPublisher publisher(http, settings);
        const test::PublishRecord stream = test::recordToEnd(publisher.publishWithRenewal(
            {.videoPath = sparseFile(1000).toStdString(),
             .target = PublishTarget::tiktok,
             .metadata = {.title = "T"}},
            {.accessToken = "act.token"}, [&renewals] {
                // Stands in for the sign-in service: it counts how often a renewal is asked for
                // and returns a new token at once.
                ++renewals;
                return readyFuture(
                    AuthResult<OAuthCredentials>(OAuthCredentials{.accessToken = "act.renewed"}));
            }));
        EXPECT_EQ(renewals, 1);
        const auto polled = server.requestsTo("/v2/post/publish/status/fetch/");
        // One poll with the old token and one with the renewed token, in both rounds. A second
        // refusal leads to neither a third poll nor another renewal, only to the request to
        // connect again.
        ASSERT_EQ(polled.size(), before + 2);
        EXPECT_EQ(polled[before].header("authorization"), "Bearer act.token");
        EXPECT_EQ(polled[before + 1].header("authorization"), "Bearer act.renewed");
        EXPECT_EQ(stream.events.back().message,
                  refusedTwice ? "TikTok no longer accepts this account's sign-in. Connect the "
                                 "account again, then publish again."
                               : "Published to TikTok.");
    }
}

TEST_F(TiktokPublisherTest, MissingAndEmptyFilesFailBeforeAnyRequest) {
    // Only the path is made; no file is created there.
    const QString missing = folder.filePath("missing.mp4");
    EXPECT_EQ(publish(missing).events.back().message,
              "Rendered file was not found: " + missing.toStdString());
    // This file exists but has no bytes, so it passes the check for a missing file and must be
    // caught by its size.
    const QString empty = sparseFile(0);
    const test::PublishRecord stream = publish(empty);
    // The failure is the only event, so even "Starting TikTok upload." is not reported for an
    // empty file.
    ASSERT_EQ(stream.events.size(), 1u);
    EXPECT_EQ(stream.events.back().status, PublishJobStatus::failed);
    EXPECT_EQ(stream.events.back().message, "Rendered file is empty: " + empty.toStdString());
    // Covers both jobs: not even the creator info was requested.
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace orvella
