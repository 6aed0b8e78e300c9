#include "infrastructure/process/piped_output_process.h"

#include <memory>

#include <QFile>

#include <gtest/gtest.h>

#include "infrastructure/process/process_launcher.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// What a stream delivered and said.
struct Recorder {
    explicit Recorder(OutputStream& stream) {
        QObject::connect(&stream, &OutputStream::outputReceived,
                         [this](const QByteArray& chunk) { bytes += chunk.size(); });
        QObject::connect(&stream, &OutputStream::outputEnded, [this] { ended = true; });
        QObject::connect(&stream, &OutputStream::finished, [this] {
            ++finished;
            bytesAtFinish = bytes;
        });
    }
    qint64 bytes = 0;
    qint64 bytesAtFinish = -1;
    bool ended = false;
    int finished = 0;
};

QByteArray procFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes the process has written so far, from /proc/<pid>/io.
qint64 bytesWritten(qint64 pid) {
    for (const QByteArray& line : procFile(pid, "io").split('\n')) {
        if (line.startsWith("wchar:")) {
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

class PipedOutputProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef Q_OS_LINUX
        GTEST_SKIP() << "reads the child's state from /proc";
#endif
    }

    std::unique_ptr<PipedOutputProcess> start(const QString& program,
                                              const QStringList& arguments) {
        return PipedOutputProcess::start(launcher, program, arguments);
    }

    QtProcessLauncher launcher;
};

TEST_F(PipedOutputProcessTest, PausedReadingBlocksTheWriterUntilResumed) {
    constexpr qint64 kTotal = 8 * 1024 * 1024;
    auto stream = start("head", {"-c", QString::number(kTotal), "/dev/zero"});
    Recorder recorder(*stream);
    // Pause as soon as the first chunk is in.
    const auto pausing = QObject::connect(stream.get(), &OutputStream::outputReceived, stream.get(),
                                          [&stream] { stream->pauseReading(); });
    ASSERT_TRUE(test::waitUntil([&] { return recorder.bytes > 0; }));
    const qint64 pid = stream->processId();
    ASSERT_GT(pid, 0);

    // The writer sleeps in the kernel on the full pipe, having written no more
    // than we read plus what the pipe holds.
    ASSERT_TRUE(test::waitUntil([&] { return procFile(pid, "wchan").contains("pipe_write"); }))
        << procFile(pid, "wchan").toStdString();
    const qint64 received = recorder.bytes;
    EXPECT_LE(received, PipedOutputProcess::kChunkSize);
    const qint64 written = bytesWritten(pid);
    if (written >= 0) {
        EXPECT_LE(written - received, 1024 * 1024);
    }
    EXPECT_EQ(recorder.finished, 0);

    QObject::disconnect(pausing);
    stream->resumeReading();
    ASSERT_TRUE(test::waitUntil([&] { return recorder.finished == 1; }));
    EXPECT_TRUE(recorder.ended);
    EXPECT_EQ(recorder.bytesAtFinish, kTotal);  // finished comes after all output
}

TEST_F(PipedOutputProcessTest, StandardInputAndErrorAreTheNullDevice) {
    // cat reads standard input: it ends at once instead of waiting for a key.
    auto cat = start("cat", {});
    Recorder catRecorder(*cat);
    // A flood on standard error blocks nothing.
    auto noisy = start("sh", {"-c", "head -c 2000000 /dev/zero >&2; printf done"});
    Recorder noisyRecorder(*noisy);
    ASSERT_TRUE(
        test::waitUntil([&] { return catRecorder.finished == 1 && noisyRecorder.finished == 1; }));
    EXPECT_EQ(catRecorder.bytes, 0);
    EXPECT_EQ(noisyRecorder.bytes, 4);
}

TEST_F(PipedOutputProcessTest, AProgramThatCannotStartEndsWithoutOutput) {
    auto stream = start("/nonexistent/orvella-no-such-tool", {});
    Recorder recorder(*stream);
    ASSERT_TRUE(test::waitUntil([&] { return recorder.finished == 1; }));
    EXPECT_TRUE(recorder.ended);
    EXPECT_EQ(recorder.bytes, 0);
}

TEST_F(PipedOutputProcessTest, KillEndsTheProgramSilently) {
    auto stream = start("sleep", {"30"});
    Recorder recorder(*stream);
    ASSERT_TRUE(test::waitUntil([&] { return stream->processId() > 0; }));
    const qint64 pid = stream->processId();
    stream->kill();
    EXPECT_EQ(stream->processId(), 0);
    EXPECT_TRUE(test::waitUntil([&] { return procFile(pid, "stat").isEmpty(); }))
        << "not ended, or a zombie nobody reaps";
    EXPECT_EQ(recorder.finished, 0);
    EXPECT_FALSE(recorder.ended);
}

// The launcher's own setup of the child (its process group here) and the
// stream's pipe both take effect.
TEST_F(PipedOutputProcessTest, TheChildIsSetUpByTheLauncherToo) {
    auto stream = start("sh", {"-c", "printf ready; exec sleep 30"});
    Recorder recorder(*stream);
    ASSERT_TRUE(test::waitUntil([&] { return recorder.bytes == 5; }));
    const qint64 pid = stream->processId();
    const QByteArray stat = procFile(pid, "stat");
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    ASSERT_GT(fields.size(), 2) << stat.toStdString();
    EXPECT_EQ(fields[2].toLongLong(), pid);  // leads a process group of its own
}

}  // namespace
}  // namespace orvella
