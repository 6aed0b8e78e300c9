// The studio's preview wiring and its children: seeking never holds up the
// event loop, and no child outlives a studio that is killed.

#include "app/studio_preview.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/fake_tool_folder.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/shared/rendered_clip_player_state.h"
#include "support/media_test_support.h"
#include "support/wait_until.h"

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace orvella {
namespace {

// ffprobe's answer for a minute of picture and sound.
constexpr char kMinuteWithSound[] =
    R"({"streams":[{"codec_type":"video","width":160,"height":90,)"
    R"("avg_frame_rate":"30/1","r_frame_rate":"30/1","duration":"60"},)"
    R"({"codec_type":"audio","duration":"60"}],"format":{"duration":"60"}})";

// How long this thread has been ready to run but waiting for a processor,
// from the scheduler's statistics (Linux; zero elsewhere). On a busy machine
// that holds the loop up through no fault of the code under test.
std::chrono::nanoseconds waitedForProcessor() {
#ifdef Q_OS_LINUX
    QFile file("/proc/thread-self/schedstat");
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = file.readAll().split(' ');
        if (fields.size() > 1) {
            return std::chrono::nanoseconds(fields[1].toLongLong());
        }
    }
#endif
    return {};
}

// Starts children as the studio does (tied to this process) and keeps count
// of them and of the time spent starting them. Starting is not what the
// stall test is about: Qt holds the caller until the child has begun its
// program, which on a busy machine includes the child's own wait for a
// processor.
class CountingLauncher final : public ProcessLauncher {
public:
    std::map<QString, int> starts;        // by program file name
    std::chrono::nanoseconds starting{};  // in start(), less our own wait for a processor

    void stop(QProcess* process, std::function<void()> afterEnd = {}) override {
        real_.stop(process, std::move(afterEnd));
    }

protected:
    QProcess* launch(const QString& program, const QStringList& arguments, QObject* parent,
                     const ChildSetup& setup) override {
        ++starts[QFileInfo(program).fileName()];
        QElapsedTimer clock;
        clock.start();
        const std::chrono::nanoseconds waited = waitedForProcessor();
        QProcess* process = real_.start(program, arguments, parent, setup);
        starting +=
            std::chrono::nanoseconds(clock.nsecsElapsed()) - (waitedForProcessor() - waited);
        return process;
    }

private:
    QtProcessLauncher real_;
};

class StudioPreviewTest : public test::FakeToolTest {};

// Every seek while playing stops ffmpeg's stream and ffplay and starts them
// again. Here both ignore SIGTERM and end on their own a second later; the
// loop must not wait for that. A heartbeat timer measures the longest time
// the loop was held up while 50 seeks run, less the time the thread only
// waited for a processor and the time spent starting the new children. The
// bound is generous: a wait for the stand-ins would hold the loop for about
// a second per seek.
TEST_F(StudioPreviewTest, SeeksWhilePlayingNeverHoldUpTheEventLoop) {
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    folder.write("ffprobe", QStringLiteral("printf '%s' '%1'").arg(kMinuteWithSound));
    const QString lingering = QStringLiteral("trap '' TERM; exec sleep 1");
    folder.write("ffmpeg", lingering);
    folder.write("ffplay", lingering);

    CountingLauncher counting;
    StudioPreview preview(folder.environment(), counting);
    RenderedClipPlayerState player(preview.services());
    player.setPath(folder.path() + "/render.mp4");
    ASSERT_TRUE(test::waitUntil([&] { return player.canPlay(); }));
    player.play();
    ASSERT_EQ(counting.starts["ffplay"], 1);

    constexpr int kSeeks = 50;
    QElapsedTimer clock;
    nanoseconds lastBeat{0};
    nanoseconds lastWaited{0};
    nanoseconds lastStarting{0};
    nanoseconds longestGap{0};    // wall clock between two beats
    nanoseconds longestStall{0};  // the same, less waiting for a processor and starting
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const nanoseconds now{clock.nsecsElapsed()};
        const nanoseconds waited = waitedForProcessor();
        const nanoseconds gap = now - lastBeat;
        longestGap = std::max(longestGap, gap);
        longestStall = std::max(longestStall,
                                gap - (waited - lastWaited) - (counting.starting - lastStarting));
        lastBeat = now;
        lastWaited = waited;
        lastStarting = counting.starting;
    });
    QEventLoop loop;
    int seeks = 0;
    QTimer seeker;
    QObject::connect(&seeker, &QTimer::timeout, [&] {
        player.seek(1 + (seeks * 7) % 50);
        if (++seeks == kSeeks) {
            loop.quit();
        }
    });
    clock.start();
    lastWaited = waitedForProcessor();
    lastStarting = counting.starting;
    heartbeat.start(1);
    seeker.start(20);
    loop.exec();
    heartbeat.stop();
    seeker.stop();

    const auto ms = [](nanoseconds n) {
        return static_cast<long long>(std::chrono::duration_cast<milliseconds>(n).count());
    };
    std::printf("%d seeks in %lld ms: longest stall %lld ms; on the wall clock %lld ms\n", kSeeks,
                static_cast<long long>(clock.elapsed()), ms(longestStall), ms(longestGap));
    EXPECT_LT(longestStall, milliseconds(50)) << ms(longestStall) << " ms";
    EXPECT_TRUE(player.isPlaying());
    // Every seek really stopped and restarted both programs.
    EXPECT_EQ(counting.starts["ffplay"], 1 + kSeeks);
    EXPECT_GE(counting.starts["ffmpeg"], 1 + kSeeks);
}

#ifdef Q_OS_LINUX
// Children of `parent` by process id, with their program names.
std::map<qint64, QByteArray> childrenOf(qint64 parent) {
    std::map<qint64, QByteArray> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (open > 0 && fields.size() > 1 && fields[1].toLongLong() == parent) {
            children.emplace(entry.toLongLong(), line.mid(open + 1, close - open - 1));
        }
    }
    return children;
}

// Gone, or a zombie waiting for whoever inherited it: either way not running.
bool ended(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
    return state == "Z" || state == "X";
}

// The real ffmpeg and ffplay play a render in the studio's wiring; the
// studio is killed outright, with no chance to stop them itself.
TEST(StudioPreviewCrashTest, NoChildOutlivesAKilledStudio) {
    QTemporaryDir dir;
    const QString render = dir.filePath("render with sound.mp4");
    ASSERT_TRUE(test::makeMedia({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=30:duration=30",
                                 "-f", "lavfi", "-i", "sine=frequency=440:duration=30", "-c:v",
                                 "mpeg4", "-c:a", "aac", "-shortest", render}));

    QProcess studio;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_AUDIODRIVER", "dummy");  // ffplay plays without a sound card
    studio.setProcessEnvironment(environment);
    studio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    studio.start(ORVELLA_PREVIEW_HOST, {render});
    ASSERT_TRUE(studio.waitForStarted(10000));
    QByteArray said;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            said += studio.readAllStandardOutput();
            return said.contains("playing");
        },
        30000));

    // The picture's ffmpeg and the sound's ffplay both run.
    std::map<qint64, QByteArray> children;
    const auto running = [&](const QByteArray& name) {
        return std::any_of(children.begin(), children.end(),
                           [&](const auto& child) { return child.second == name; });
    };
    ASSERT_TRUE(test::waitUntil(
        [&] {
            children = childrenOf(studio.processId());
            return running("ffmpeg") && running("ffplay");
        },
        30000));

    ::kill(static_cast<pid_t>(studio.processId()), SIGKILL);
    ASSERT_TRUE(studio.waitForFinished(10000));
    for (const auto& [pid, name] : children) {
        EXPECT_TRUE(test::waitUntil([pid = pid] { return ended(pid); }, 5000))
            << name.toStdString() << " " << pid << " outlived the studio";
    }
}
#endif

}  // namespace
}  // namespace orvella
