// orvella-cli publish as a scheduled job meets it: a child process with the
// account in the system keychain (a private Secret Service), a stand-in
// YouTube upload service, and a run that dies part-way.

#include <csignal>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/publishing/secure_oauth_token_store.h"
#include "application/publishing/upload_session_store.h"
#include "infrastructure/platform/keychain_key_value_store.h"
#include "infrastructure/publishing/fake_youtube_service.h"
#include "infrastructure/publishing/publishing_endpoints.h"
#include "support/future_test_support.h"
#include "support/secret_service.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::FakeResponse;
using test::FakeYoutubeService;
using test::RecordedRequest;

constexpr qint64 kChunk = 8 * 1024 * 1024;  // the tool's chunk size

// What one finished child process left behind.
struct CliRun {
    int exitCode = -1;  // -1: the process was killed
    QString out;
    QString err;
};

// Runs the real tool against a server that lives in this test process, with temporary folders for
// its data and its media. The server and the service behind it last for a whole test, so their
// counts add up over several runs of the tool.
class OrvellaCliPublishTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(ORVELLA_CLI_PATH));
        // Requests the service has no answer for get a 404, so an unexpected address shows up as a
        // failed upload and not as a hang.
        server.setHandler([this](const RecordedRequest& request) {
            return service.answer(request).value_or(FakeResponse::text(404, ""));
        });
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("APPDATA", data.path());
        environment.insert(PublishingEndpoints::kOverrideVariable, server.base());
        return environment;
    }

    std::unique_ptr<QProcess> start(const QStringList& arguments) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->setWorkingDirectory(data.path());
        process->start(ORVELLA_CLI_PATH, QStringList{"publish"} + arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Runs to the end while the stand-in server answers; `watch` looks at the
    // process every few milliseconds meanwhile.
    CliRun run(const QStringList& arguments, std::function<void(QProcess&)> watch = {}) {
        std::unique_ptr<QProcess> process = start(arguments);
        // The process state is polled, because a blocking waitForFinished would hold up the server
        // in this same process while the tool waits for its answers.
        EXPECT_TRUE(test::waitUntil(
            [&] {
                if (watch) {
                    watch(*process);
                }
                return process->state() == QProcess::NotRunning;
            },
            120000));
        return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                QString::fromUtf8(process->readAllStandardOutput()),
                QString::fromUtf8(process->readAllStandardError())};
    }

    // Writes a file of `size` bytes and keeps the same bytes in `content` for comparing later. The
    // file is closed on return, before a child process opens it.
    QString video(qint64 size) {
        content = QByteArray(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i) {
            // The first term alone repeats every 256 bytes, so all chunks would look alike. The
            // second shifts the pattern by one every 7919 bytes: the first chunk starts with 0,
            // the second, at 8388608, with 1059 & 0xFF = 35. A chunk put in the wrong place
            // therefore shows.
            content[i] = char((i * 131 + i / 7919) & 0xFF);
        }
        const QString path = media.filePath("nightly cut.mp4");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir media;
    QTemporaryDir data;
    test::FakeHttpServer server;
    // Built on `server`, so it must be declared after it.
    FakeYoutubeService service{server};
    QByteArray content;
};

TEST_F(OrvellaCliPublishTest, BadCommandLinesSendNothing) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* err;
    };
    const QString file = video(10);
    // Exit code 2 stands for a command line that cannot be understood, 1 for a well-formed one
    // whose job is refused, such as a missing file or a title of blanks. The lone comma names no
    // destination, though '--to' has a value.
    for (const Case& c : {
             Case{{file, "--title", "T"}, 2, "missing '--to'"},
             Case{{file, "--to", "youtube,vimeo", "--title", "T"},
                  2,
                  "unknown destination 'vimeo' for '--to'"},
             Case{{file, "--to", ",", "--title", "T"}, 2, "'--to' needs at least one destination"},
             Case{{file, "--to", "youtube", "--title", "T", "--privacy", "secret"},
                  2,
                  "invalid value 'secret' for '--privacy'"},
             Case{{media.filePath("missing.mp4"), "--to", "youtube", "--title", "T"},
                  1,
                  "Rendered file was not found: "},
             Case{{file, "--to", "youtube", "--title", "  "}, 1, "Add a title"},
         }) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    // Checked once after the loop, so it covers all the cases together.
    EXPECT_TRUE(server.requests().empty());
}

// A run that dies during the third chunk (killed, or stopped with Ctrl+C); the next
// run of the same command continues the upload: one video, the file byte for
// byte, at most one chunk sent twice.
struct InterruptCase {
    const char* label;
    // Sent to the tool while it uploads. SIGKILL cannot be caught, so whatever the next run needs
    // must have been saved before it arrives.
    int signal;
    // -1 is CliRun's mark for a killed process; 130 is the shell convention of 128 plus SIGINT's
    // number, 2.
    int exitCode;
};

class OrvellaCliPublishResumeTest : public OrvellaCliPublishTest,
                                    public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(OrvellaCliPublishResumeTest, TheNextRunContinuesTheUpload) {
    const QString& problem = test::SecretService::instance().problem();
    if (!problem.isEmpty()) {
        GTEST_SKIP() << "no keychain: " << problem.toStdString();
    }
    KeychainKeyValueStore keychain;
    SecureOAuthTokenStore tokens(keychain);
    // The child finds this account in the keychain by itself. The token has to turn up in its
    // authorization header further down.
    ASSERT_TRUE(
        test::awaitResult(tokens.write(PublishTarget::youtubeShort,
                                       {.accessToken = "ya29.cli", .accountName = "Pier Films"}))
            .ok());

    // Three full chunks and a last one of 12345 bytes, 25178169 bytes in all, so the interruption
    // falls well before the end.
    const QStringList command{video(3 * kChunk + 12345),
                              "--to",
                              "youtube",
                              "--title",
                              "Tonight's short",
                              "--hashtags",
                              "#pier sea",
                              "--privacy",
                              "public"};
    // Stopped halfway through the third chunk.
    const int signal = GetParam().signal;
    bool signalled = false;
    // The callback runs many times. The byte count is tested first, so `signalled` stays false
    // until 20971520 bytes have arrived, and std::exchange then lets the signal out a single time.
    const CliRun first = run(command, [&](QProcess& process) {
        if (service.chunkBytesReceived() >= 2 * kChunk + kChunk / 2 &&
            !std::exchange(signalled, true)) {
            ::kill(static_cast<pid_t>(process.processId()), signal);
        }
    });
    EXPECT_TRUE(signalled);
    EXPECT_EQ(first.exitCode, GetParam().exitCode) << first.err.toStdString();
    EXPECT_TRUE(first.out.isEmpty());
    // No video may exist yet: an interrupted upload must not count as published.
    EXPECT_TRUE(service.videos().empty());

    const CliRun second = run(command);
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, server.base() + "/shorts/video-1\n");
    ASSERT_EQ(service.videos().size(), 1u);
    EXPECT_TRUE(service.videos().front().bytes == content) << "the video is the file";
    // Counted over both runs: the second run has to take up the first one's session and not open
    // its own.
    EXPECT_EQ(service.sessionsOpened(), 1);
    // The service counts the chunk bytes of both runs, so what exceeds the file's size was sent
    // twice. A cut at two and a half chunks, resumed from the end of the second, would make this
    // half a chunk, 4194304 bytes.
    const qint64 resent = service.chunkBytesReceived() - content.size();
    EXPECT_LE(resent, kChunk);
    std::cout << "[ figure ] bytes sent again after the interruption: " << resent << '\n';
    EXPECT_TRUE(second.err.contains("YouTube Short: Published to YouTube."))
        << second.err.toStdString();

    const auto opened = server.requestsTo("/upload/youtube/v3/videos");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().header("authorization"), "Bearer ya29.cli");
    // "#pier sea" becomes two tags, and the leading # is dropped.
    EXPECT_TRUE(opened.front().body.contains(R"("tags":["pier","sea"])"));
    SystemClock clock;
    EXPECT_TRUE(UploadSessionStore(
                    data.filePath(QString("Orvella/") + UploadSessionStore::kFileName), clock)
                    .load()
                    .uploads.empty())
        << "the finished upload is off the record";
    // The keychain outlives this test's folders, so the account is taken out again before the next
    // case.
    ASSERT_TRUE(test::awaitResult(tokens.remove(PublishTarget::youtubeShort)).ok());
}

// The labels become the test names' endings, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Interruptions, OrvellaCliPublishResumeTest,
                         ::testing::Values(InterruptCase{"Killed", SIGKILL, -1},
                                           InterruptCase{"CtrlC", SIGINT, 130}),
                         [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace orvella
