/*
 * Uploads files through YoutubePublisher to a local server that plays the resumable upload
 * protocol, then checks the requests, the stored bytes and the events. Opening a session returns a
 * Location, and the chunks go there by PUT until the server answers with a video id. The fixture's
 * answer() keeps the server's side of this in received and platformChunks, and a test can override
 * the reply to the opening or to single chunks. Those settings, like chunkSize, must be in place
 * before publish() is called. The last group checks the JSON description of a video without any
 * server.
 */
#include "infrastructure/publishing/youtube/youtube_publisher.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fake_http_server.h"
#include "support/job_recorder.h"
#include "support/qt_printers.h"

namespace orvella {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

// 8388608 bytes, the chunk size used unless a test sets a smaller one.
constexpr qint64 kChunk = 8 * 1024 * 1024;

// Holds the three numbers of a Content-Range header. Both ends are inclusive, so "bytes
// 0-65535/66536" covers 65536 bytes and leaves one thousand.
struct Range {
    qint64 first = -1;
    qint64 last = -1;
    qint64 total = -1;
};

// Yields -1 in all three fields when the header is absent or has another form, such as one with a
// star in place of the numbers.
Range rangeOf(const RecordedRequest& request) {
    static const QRegularExpression pattern("^bytes (\\d+)-(\\d+)/(\\d+)$");
    const auto match = pattern.match(QString::fromLatin1(request.header("content-range")));
    if (!match.hasMatch()) {
        return {};
    }
    return {match.captured(1).toLongLong(), match.captured(2).toLongLong(),
            match.captured(3).toLongLong()};
}

// Bytes that differ from position to position, so a chunk sent from the
// wrong offset shows.
QByteArray patterned(qint64 size) {
    // The content can start uninitialized because the loop writes each position.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        // The first term alone repeats every 256 bytes and would look the same at each chunk
        // start. The second shifts it: position 0 holds 0, while position 8388608 gives 8388608 /
        // 7919 = 1059, which leaves 35 after the mask.
        bytes[i] = char((i * 131 + i / 7919) & 0xFF);
    }
    return bytes;
}

// The members are public because the failure cases change them from lambdas outside the class.
class YoutubePublisherTest : public ::testing::Test {
public:
    YoutubePublisherTest() {
        server.setHandler([this](const RecordedRequest& request) { return answer(request); });
    }

    // The stand-in upload service: keeps what each chunk carries at its
    // offset and answers as `chunkAnswers` says, else 308 with the range
    // received so far, and 200 with an id once everything is in.
    FakeResponse answer(const RecordedRequest& request) {
        if (request.path == "/upload/youtube/v3/videos") {
            return openAnswer;
        }
        if (request.path != "/upload/session-1") {
            return FakeResponse::text(404, "");
        }
        const Range range = rangeOf(request);
        // Counts chunks over the whole test, scripted ones included, and does not start again for
        // a second upload.
        const std::size_t index = platformChunks++;
        // A scripted reply returns before anything is stored, so it has to fill received itself if
        // bytes are to count as kept. An empty entry falls through to the normal reply.
        if (index < chunkAnswers.size() && chunkAnswers[index]) {
            return chunkAnswers[index](request);
        }
        // Growing first makes room for the chunk, and the maximum keeps a resent early chunk from
        // cutting off later bytes. The replacement then overwrites equally many bytes, so nothing
        // shifts.
        received.resize(std::max<qint64>(received.size(), range.last + 1));
        received.replace(range.first, request.body.size(), request.body);
        // The last position is inclusive, so one is added to get a count: 66535 + 1 reaches a
        // total of 66536 and finishes the upload.
        if (range.last + 1 >= range.total) {
            return FakeResponse::json(200, R"({"id":"dQw4w9WgXcQ","kind":"youtube#video"})");
        }
        // Confirms everything up to the end of this chunk, for example "bytes=0-8388607" after the
        // first full one.
        return {308, {{"Range", "bytes=0-" + QByteArray::number(range.last)}}, {}};
    }

    QString writeFile(const QByteArray& content, const QString& name = "render.mp4") {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. The file
        // is closed, and so flushed, when it goes out of scope.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // A file of `size` bytes that takes no room: for tests where the bytes do
    // not matter.
    QString sparseFile(qint64 size) {
        const QString path = folder.filePath("sparse.mp4");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return path;
    }

    // Runs one upload to its end and returns what was recorded. The publisher is local to this
    // call, so a test that must stop an upload midway builds its own.
    test::PublishRecord publish(const QString& path, PublishMetadata metadata = {.title = "Pier"}) {
        YoutubePublisher publisher(http, {server.base(), "https://youtube.example", chunkSize});
        return test::recordToEnd(publisher.publish({.videoPath = path.toStdString(),
                                                    .target = PublishTarget::youtubeShort,
                                                    .metadata = std::move(metadata)},
                                                   {.accessToken = "ya29.token"}));
    }

    std::vector<RecordedRequest> chunks() const { return server.requestsTo("/upload/session-1"); }

    test::FakeHttpServer server;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
    QTemporaryDir folder;
    // The Location is filled in by SetUp, once the server's address can be asked for.
    FakeResponse openAnswer{200, {{"Location", "PLACEHOLDER"}}, {}};
    // The entry at index i answers the chunk with index i; chunks past the end of the list get the
    // normal reply.
    std::vector<std::function<FakeResponse(const RecordedRequest&)>> chunkAnswers;
    std::size_t platformChunks = 0;
    qint64 chunkSize = kChunk;
    QByteArray received;

    // Runs before the test body, so an openAnswer set by a test or a failure case replaces this
    // one.
    void SetUp() override {
        openAnswer.headers = {{"Location", (server.base() + "/upload/session-1").toLatin1()}};
    }
};

TEST_F(YoutubePublisherTest, Uploads20MillionBytesInThreeChunksAndLinksTheShort) {
    const QByteArray content = patterned(20'000'000);
    const QString path = writeFile(content);
    // The input is untidy on purpose: the title has outer spaces and only one hashtag starts with
    // a hash sign. The request below must show both cleaned up.
    const test::PublishRecord stream = publish(path, {.title = "  Pier at dusk ",
                                                      .description = "Shot at 6pm.",
                                                      .hashtags = {"#sea", "sun"},
                                                      .privacy = PublishPrivacy::unlisted});
    ASSERT_EQ(stream.finalEvents().size(), 1u);

    const auto opened = server.requestsTo("/upload/youtube/v3/videos");
    ASSERT_EQ(opened.size(), 1u);
    const RecordedRequest& open = opened.front();
    EXPECT_EQ(open.method, "POST");
    EXPECT_EQ(open.query, "uploadType=resumable&part=snippet,status");
    EXPECT_EQ(open.header("authorization"), "Bearer ya29.token");
    EXPECT_EQ(open.header("content-type"), "application/json; charset=UTF-8");
    EXPECT_EQ(open.header("x-upload-content-length"), "20000000");
    EXPECT_EQ(open.header("x-upload-content-type"), "video/*");
    // Compared as text, so the order of the keys counts too. The description gains "#Shorts" after
    // a blank line.
    EXPECT_EQ(open.body.toStdString(),
              R"({"snippet":{"title":"Pier at dusk","description":"Shot at 6pm.\n\n#Shorts",)"
              R"("tags":["sea","sun"],"categoryId":"20"},"status":{"privacyStatus":"unlisted",)"
              R"("selfDeclaredMadeForKids":false}})");

    const auto sent = chunks();
    ASSERT_EQ(sent.size(), 3u);
    // Two full chunks cover 16777216 bytes, and the third carries the remaining 3222784. Each
    // range starts one past the end of the one before.
    const std::vector<QByteArray> ranges = {"bytes 0-8388607/20000000",
                                            "bytes 8388608-16777215/20000000",
                                            "bytes 16777216-19999999/20000000"};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].method, "PUT");
        EXPECT_EQ(sent[i].header("content-range"), ranges[i]);
        EXPECT_EQ(sent[i].header("content-type"), "video/*");
        EXPECT_EQ(sent[i].header("authorization"), "Bearer ya29.token");
        EXPECT_EQ(sent[i].header("content-length").toLongLong(), sent[i].bodySize);
    }
    // Compared inside EXPECT_TRUE so that a mismatch does not print 20 million bytes.
    EXPECT_TRUE(received == content) << "the chunks put together are the file";

    // One starting event, one for each of the three chunks and one for completion.
    ASSERT_EQ(stream.events.size(), 5u);
    EXPECT_EQ(stream.events[0], (PublishProgress{.target = PublishTarget::youtubeShort,
                                                 .status = PublishJobStatus::uploading,
                                                 .message = "Starting YouTube upload.",
                                                 .progress = 0.0}));
    // Progress is the confirmed share of the file: 8388608 / 20000000 is about 0.419, and twice
    // that about 0.839.
    EXPECT_NEAR(*stream.events[1].progress, 0.419, 0.001);
    EXPECT_NEAR(*stream.events[2].progress, 0.839, 0.001);
    // The last chunk already reports 1.0 while uploading; only the event after it says completed
    // and carries the link.
    EXPECT_EQ(*stream.events[3].progress, 1.0);
    EXPECT_EQ(stream.events[1].message, "Uploading to YouTube.");
    EXPECT_EQ(stream.events[4],
              (PublishProgress{.target = PublishTarget::youtubeShort,
                               .status = PublishJobStatus::completed,
                               .message = "Published to YouTube.",
                               .progress = 1.0,
                               .url = "https://youtube.example/shorts/dQw4w9WgXcQ"}));
}

// The same rules as with 8 MiB chunks, with chunks of 64 KiB to keep the file small.
TEST_F(YoutubePublisherTest, ResendsWhatTheServerDidNotKeep) {
    chunkSize = 64 * 1024;
    // 66536 bytes, which would go out as 65536 and 1000 if the server kept everything.
    const QByteArray content = patterned(chunkSize + 1000);
    const QString path = writeFile(content);
    chunkAnswers = {
        // Only the first half of the first chunk was kept.
        [this](const RecordedRequest& request) {
            // Stores the first 32768 bytes itself, so the resent part can later be placed right
            // behind them.
            received = request.body.left(chunkSize / 2);
            // Names 32767 as the last byte kept, with spaces around the value. The upload has to
            // go on from 32768.
            return FakeResponse{
                308, {{"Range", " bytes=0-" + QByteArray::number(chunkSize / 2 - 1) + " "}}, {}};
        },
    };
    const test::PublishRecord stream = publish(path);
    ASSERT_EQ(stream.finalEvents().size(), 1u);
    const auto sent = chunks();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("content-range"), "bytes 0-65535/66536");
    // This chunk holds 33768 bytes: it runs to the end of the file because that is less than a
    // full chunk.
    EXPECT_EQ(sent[1].header("content-range"), "bytes 32768-66535/66536")
        << "the next chunk starts right after the confirmed half";
    EXPECT_TRUE(received == content);
    EXPECT_EQ(stream.events.back().status, PublishJobStatus::completed);
}

struct FailureCase {
    const char* label;
    // Called with the fixture just before the upload starts, to set the reply that makes it fail.
    std::function<void(YoutubePublisherTest&)> arrange;
    std::string message;
    bool exactly = true;  // else: the message only begins so
};

class YoutubePublisherFailureTest : public YoutubePublisherTest,
                                    public ::testing::WithParamInterface<FailureCase> {};

TEST_P(YoutubePublisherFailureTest, EndsWithOneFailedEvent) {
    // Five bytes more than one chunk, so a failure at the first chunk happens while part of the
    // file is still unsent.
    const QString path = sparseFile(kChunk + 5);
    GetParam().arrange(*this);
    const test::PublishRecord stream = publish(path);
    ASSERT_EQ(stream.finalEvents().size(), 1u) << "failures are events";
    ASSERT_FALSE(stream.events.empty());
    const PublishProgress& last = stream.events.back();
    EXPECT_EQ(last.status, PublishJobStatus::failed);
    // A failed event carries no progress at all, rather than 0 or the last value reached.
    EXPECT_EQ(last.progress, std::nullopt);
    if (GetParam().exactly) {
        EXPECT_EQ(last.message, GetParam().message);
    } else {
        EXPECT_TRUE(last.message.starts_with(GetParam().message)) << last.message;
    }
    // Adding one to i avoids subtracting from an unsigned size. Everything before the final event
    // must still say uploading.
    for (std::size_t i = 0; i + 1 < stream.events.size(); ++i) {
        EXPECT_EQ(stream.events[i].status, PublishJobStatus::uploading);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, YoutubePublisherFailureTest,
    ::testing::Values(
        FailureCase{"OpenRefused",
                    [](YoutubePublisherTest& fixture) {
                        // The body of the refusal is passed on unchanged at the end of the
                        // message.
                        fixture.openAnswer = FakeResponse::json(400, R"({"error":"unauthorized"})");
                    },
                    R"(Exception: YouTube upload could not start: {"error":"unauthorized"})"},
        FailureCase{"OpenWithoutLocation",
                    [](YoutubePublisherTest& fixture) {
                        // A success status is not enough; without a Location there is nowhere to
                        // send the chunks.
                        fixture.openAnswer = FakeResponse::json(200, "{}");
                    },
                    "Exception: YouTube upload session did not return a URL."},
        FailureCase{"LocationThatIsAFile",
                    [](YoutubePublisherTest& fixture) {
                        // An address with a file scheme is treated as if no Location had come.
                        fixture.openAnswer = {200, {{"Location", "file:///tmp/owned"}}, {}};
                    },
                    "Exception: YouTube upload session did not return a URL."},
        // The token and the video go there: plain http only to the stand-in.
        FailureCase{"LocationInPlainHttpElsewhere",
                    [](YoutubePublisherTest& fixture) {
                        fixture.openAnswer = {
                            200, {{"Location", "http://uploads.example/upload/session-1"}}, {}};
                    },
                    "Exception: YouTube upload session did not return a URL."},
        FailureCase{"ChunkRefused",
                    [](YoutubePublisherTest& fixture) {
                        fixture.chunkAnswers = {[](const RecordedRequest&) {
                            // The line break inside the body must come out as a single space,
                            // which keeps the message on one line.
                            return FakeResponse::text(400, "bad\r\nrequest");
                        }};
                    },
                    "Exception: YouTube upload failed: bad request"},
        FailureCase{"FinishedWithoutId",
                    [](YoutubePublisherTest& fixture) {
                        // A 201 ends the upload even though five bytes are unsent, so the missing
                        // id is what gets reported.
                        fixture.chunkAnswers = {[](const RecordedRequest&) {
                            return FakeResponse::json(201, R"({"kind":"youtube#video"})");
                        }};
                    },
                    "Exception: YouTube upload finished without a video id."},
        FailureCase{"ConfirmedPastTheEnd",
                    [](YoutubePublisherTest& fixture) {
                        // The file's last byte is at 8388612, so confirming 99999999 puts the next
                        // offset past the end. That must fail and not pass for a finished upload.
                        fixture.chunkAnswers = {[](const RecordedRequest&) {
                            return FakeResponse{308, {{"Range", "bytes=0-99999999"}}, {}};
                        }};
                    },
                    "Exception: YouTube upload ended before completion."}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(YoutubePublisherTest, AMissingFileFailsBeforeAnyRequest) {
    const test::PublishRecord stream = publish(folder.filePath("gone.mp4"));
    // The failure is the only event, so the file is checked before the starting event is sent.
    ASSERT_EQ(stream.events.size(), 1u);
    EXPECT_EQ(stream.events.front().status, PublishJobStatus::failed);
    EXPECT_EQ(stream.events.front().message,
              "Rendered file was not found: " + folder.filePath("gone.mp4").toStdString());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(YoutubePublisherTest, AnEmptyFileOpensTheUploadThenEndsIncomplete) {
    // With no bytes there is no chunk to send, and so no reply that could bring an id. The session
    // is opened all the same, and the run ends as incomplete.
    const test::PublishRecord stream = publish(writeFile({}));
    ASSERT_EQ(stream.events.size(), 2u);
    EXPECT_EQ(stream.events.back().message, "Exception: YouTube upload ended before completion.");
    EXPECT_EQ(server.requestsTo("/upload/youtube/v3/videos").size(), 1u);
    EXPECT_TRUE(chunks().empty());
}

TEST_F(YoutubePublisherTest, CancellingOrDestroyingTheRunStopsTheUploadAtOnce) {
    // Three chunks long, so an upload that failed to stop would still have something to send.
    const QString path = sparseFile(3 * kChunk);
    const auto slow = [](const RecordedRequest&) {
        FakeResponse answer{308, {}, {}};
        // Holds the reply back for 300 ms, so that the stop falls while the first chunk is waiting
        // for its answer.
        answer.delay = std::chrono::milliseconds(300);
        return answer;
    };
    chunkAnswers = {slow, slow};  // one for each way of stopping
    YoutubePublisher publisher(http, {server.base(), "https://youtube.example", kChunk});
    for (const bool destroy : {false, true}) {
        // Requests from the first round stay recorded, so the second round counts from here.
        const std::size_t chunksBefore = chunks().size();
        std::unique_ptr<PublishRun> upload = publisher.publish(
            {.videoPath = path.toStdString(), .metadata = {.title = "T"}}, {.accessToken = "t"});
        test::PublishRecord recorded;
        test::follow(*upload, recorded);
        // Stops only after the server has seen the chunk; an earlier stop would test nothing about
        // a chunk under way.
        ASSERT_TRUE(test::waitUntil([&] { return chunks().size() > chunksBefore; }));
        const std::size_t heard = recorded.events.size();
        if (destroy) {
            upload.reset();
        } else {
            upload->cancel();
        }
        // The condition is never true, so this just keeps waiting for 700 ms. That outlasts the
        // delayed reply and gives a wrongly continued upload time to send its next chunk.
        test::waitUntil([] { return false; }, 700);
        EXPECT_EQ(chunks().size(), chunksBefore + 1)
            << "no chunk after the stop; destroy " << destroy;
        EXPECT_EQ(recorded.events.size(), heard) << destroy;
        // Cancelling still reports one ending, while destroying the run reports none. Neither adds
        // an event.
        EXPECT_EQ(recorded.endings, destroy ? 0 : 1) << destroy;
    }
}

struct ResourceCase {
    const char* label;
    PublishMetadata metadata;
    const char* json;
};

class YoutubeVideoResourceTest : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(YoutubeVideoResourceTest, DescribesTheShort) {
    // Compares the serialized text, so the key order is part of what is expected.
    EXPECT_EQ(YoutubePublisher::buildVideoResource(GetParam().metadata).dump(), GetParam().json);
}

// A blank description becomes "#Shorts" alone, while "d" keeps its text with the tag after a blank
// line. Hash signs are stripped from the front, so "##b" gives "b", and tags with nothing left are
// dropped. When none remain, the tags key is left out instead of holding an empty list. Draft and
// private both map to "private".
INSTANTIATE_TEST_SUITE_P(
    Resources, YoutubeVideoResourceTest,
    ::testing::Values(
        ResourceCase{"BlankDescriptionNoTagsDraft",
                     {.title = "T",
                      .description = "   ",
                      .hashtags = {"#", " "},
                      .privacy = PublishPrivacy::draft,
                      .selfDeclaredMadeForKids = true},
                     R"({"snippet":{"title":"T","description":"#Shorts","categoryId":"20"},)"
                     R"("status":{"privacyStatus":"private","selfDeclaredMadeForKids":true}})"},
        ResourceCase{
            "TagsStrippedOfHashes",
            {.title = "T", .hashtags = {"#a", "##b", "#"}, .privacy = PublishPrivacy::public_},
            R"({"snippet":{"title":"T","description":"#Shorts","tags":["a","b"],)"
            R"("categoryId":"20"},"status":{"privacyStatus":"public",)"
            R"("selfDeclaredMadeForKids":false}})"},
        ResourceCase{"Private",
                     {.title = "T", .description = "d", .privacy = PublishPrivacy::private_},
                     R"({"snippet":{"title":"T","description":"d\n\n#Shorts","categoryId":"20"},)"
                     R"("status":{"privacyStatus":"private","selfDeclaredMadeForKids":false}})"}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace orvella
