// A 1 GiB YouTube upload over a connection that drops every 100 MB, against
// the stand-in resumable-upload service of the publishing tests running in a
// child process (this program started with "--serve"), so the counters are
// the uploader's alone. Goal: the upload completes, byte for byte, and the
// uploader's peak resident size stays under 40 MB.
//
// The file is sparse (1 GiB of zeros taking no room); the service keeps only
// a digest of what it receives. Counters:
//   completed      1 when the publish ended completed with the video's link
//   identical      1 when the service's digest of the video is the file's
//   drops          connections the service dropped mid-chunk
//   resent_MB      body bytes the service received beyond the file's size
//   peak_rss_MB    the uploader's peak resident size (VmHWM) over the run
//
// The waits after each drop are the publisher's own (1 s and up, with
// jitter), so a run takes some tens of seconds.

#include <csignal>
#include <iostream>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "process_status.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "infrastructure/publishing/fake_youtube_service.h"
#include "infrastructure/publishing/youtube/youtube_publisher.h"
#include "support/future_test_support.h"

namespace orvella {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFileSize = 1024 * kMiB;
// 100 MB: no mark falls on a chunk boundary (100 MiB marks at 200 MiB steps
// would, where a drop cuts no chunk).
constexpr qint64 kDropEvery = 100'000'000;

QByteArray zerosDigest(qint64 size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QByteArray zeros(kMiB, '\0');
    for (qint64 done = 0; done < size; done += kMiB) {
        hash.addData(QByteArrayView(zeros).first(std::min(kMiB, size - done)));
    }
    return hash.result().toHex();
}

// The stand-in service: prints its address, then serves until it is ended.
// GET /stats answers what it has seen.
int serve(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::FakeHttpServer server;
    server.setBodyKeepLimit(0);
    test::FakeYoutubeService service(server, false);
    service.dropEvery = kDropEvery;
    server.setHandler([&](const test::RecordedRequest& request) {
        if (request.path == "/stats") {
            QJsonObject stats{{"videos", int(service.videos().size())},
                              {"drops", service.cutRequests()},
                              {"chunkBytes", double(service.chunkBytesReceived())},
                              {"sessions", service.sessionsOpened()}};
            if (!service.videos().empty()) {
                stats["sha256"] = QString::fromLatin1(service.videos().front().sha256);
                stats["size"] = double(service.videos().front().size);
            }
            return test::FakeResponse::json(200, QJsonDocument(stats).toJson());
        }
        return service.answer(request).value_or(test::FakeResponse::text(404, ""));
    });
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // ends with the bench, however that ends
#endif
    std::cout << server.base().toStdString() << std::endl;
    return app.exec();
}

QJsonObject statsOf(HttpClient& http, const QString& base) {
    HttpRequest request;
    request.url = QUrl(base + "/stats");
    const auto answer = test::awaitResult(http.send(std::move(request)));
    return answer ? QJsonDocument::fromJson(answer->body).object() : QJsonObject{};
}

void BM_Upload1GiBDroppedEvery100MB(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("sparse.mp4");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kFileSize)) {
            state.SkipWithError("cannot make the sparse file");
            return;
        }
    }
    const QByteArray expected = zerosDigest(kFileSize);
    for (auto _ : state) {
        QProcess server;
        server.start(QCoreApplication::applicationFilePath(), {"--serve"});
        if (!server.waitForReadyRead(10000)) {
            state.SkipWithError("the stand-in service did not start");
            return;
        }
        const QString base = QString::fromUtf8(server.readLine()).trimmed();
        auto http = std::make_shared<HttpClient>();
        YoutubePublisher publisher(http, {.apiBase = base, .webBase = base});
        const std::unique_ptr<PublishRun> run =
            publisher.publish({.videoPath = path.toStdString(),
                               .target = PublishTarget::youtubeShort,
                               .metadata = {.title = "Sparse"}},
                              {.accessToken = "bench"});
        std::optional<PublishProgress> last;
        QObject::connect(run.get(), &PublishRun::progressed,
                         [&last](const PublishProgress& event) { last = event; });
        QEventLoop loop;
        QObject::connect(run.get(), &PublishRun::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject stats = statsOf(*http, base);
        server.kill();
        server.waitForFinished();

        const bool completed = last && last->status == PublishJobStatus::completed && last->url;
        if (!completed && last) {
            std::cerr << last->message << '\n';
        }
        state.counters["completed"] = completed ? 1 : 0;
        state.counters["identical"] = stats["videos"].toInt() == 1 &&
                                              stats["sha256"].toString().toLatin1() == expected &&
                                              qint64(stats["size"].toDouble()) == kFileSize
                                          ? 1
                                          : 0;
        state.counters["drops"] = stats["drops"].toInt();
        state.counters["resent_MB"] =
            (stats["chunkBytes"].toDouble() - double(kFileSize)) / double(kMiB);
        state.counters["peak_rss_MB"] = bench::processStatusBytes("VmHWM:") / double(kMiB);
    }
}
BENCHMARK(BM_Upload1GiBDroppedEvery100MB)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orvella

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--serve") == 0) {
        return orvella::serve(argc, argv);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
