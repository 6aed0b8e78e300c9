// Peak memory of forward playback of a long clip through the real preview
// chain: ffmpeg, the pausable pipe, the parser, the frame queue, the display
// clock and the decoder. Goal: a 10-minute 1080p clip never holds more than
// 64 MB of frames and buffers.
//
// The clip is made here: 10 s of 1080p30 H.264 test pattern, looped 60 times
// into one 10-minute file without encoding again. Counters:
//   peak_buffered_MB    queued JPEGs, the parser's partial picture and the two
//                       decoded pictures the owner keeps, sampled every 20 ms
//   peak_rss_growth_MB  the process's peak resident size during playback
//                       above what it was before (VmHWM after a reset)
//   frames_shown        pictures that reached the owner
// BM_ForwardPlayback/<seconds>/1 plays with back-pressure, /0 reads eagerly
// (what QProcess alone would do), for comparison.
//
// By default each run plays the given seconds in real time. For the whole
// clip: ORVELLA_BENCH_PLAY_SECONDS=600 ORVELLA_BENCH_CLOCK_SPEED=2 plays all
// ten minutes on a clock running twice as fast (about five minutes).

#include <algorithm>
#include <memory>

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_frame_stream_launcher.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/shared/frame_decoder.h"
#include "presentation/shared/frame_stream_player.h"

namespace orvella {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

bool run(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(600000) && ffmpeg.exitCode() == 0;
}

// The 10-minute clip, made once per process.
const QString& longClip() {
    static QTemporaryDir dir;
    static const QString clip = [] {
        const QString piece = dir.filePath("ten seconds.mp4");
        const QString whole = dir.filePath("ten minutes.mp4");
        const bool made = run({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=10",
                               "-c:v", "libx264", "-preset", "ultrafast", "-crf", "30", "-g", "60",
                               "-pix_fmt", "yuv420p", piece}) &&
                          run({"-stream_loop", "59", "-i", piece, "-c", "copy", whole});
        return made ? whole : QString();
    }();
    return clip;
}

// "VmHWM" or "VmRSS" of this process, in bytes.
double statusBytes(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(qstrlen(field)) + 1)
                       .trimmed()
                       .split(' ')[0]
                       .toDouble() *
                   1024;
        }
    }
    return 0;
}

void resetPeakResidentSize() {
    QFile clearRefs("/proc/self/clear_refs");
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
    }
}

// The steady clock run `speed` times as fast.
class FastClock final : public TimerSource {
public:
    explicit FastClock(double speed) : speed_(speed), origin_(real_.now()) {}

    TimePoint now() const override {
        const auto elapsed = std::chrono::duration<double>(real_.now() - origin_) * speed_;
        return origin_ + std::chrono::duration_cast<Duration>(elapsed);
    }
    std::unique_ptr<ScheduledTimer> repeat(Duration period,
                                           std::function<void()> callback) override {
        return real_.repeat(scaled(period), std::move(callback));
    }
    std::unique_ptr<ScheduledTimer> once(Duration delay, std::function<void()> callback) override {
        return real_.once(scaled(delay), std::move(callback));
    }

private:
    Duration scaled(Duration d) const {
        return Duration(static_cast<Duration::rep>(static_cast<double>(d.count()) / speed_));
    }

    QtTimerSource real_;
    double speed_;
    TimePoint origin_;
};

// A stream that never stops reading: the queue grows as fast as ffmpeg decodes.
class EagerStream final : public OutputStream {
public:
    explicit EagerStream(std::unique_ptr<OutputStream> inner) : inner_(std::move(inner)) {
        connect(inner_.get(), &OutputStream::outputReceived, this, &OutputStream::outputReceived);
        connect(inner_.get(), &OutputStream::outputEnded, this, &OutputStream::outputEnded);
        connect(inner_.get(), &OutputStream::finished, this, &OutputStream::finished);
    }
    void pauseReading() override {}
    void resumeReading() override {}
    bool isReadingPaused() const override { return false; }
    void kill() override { inner_->kill(); }

private:
    std::unique_ptr<OutputStream> inner_;
};

class Launcher final : public FrameStreamLauncher {
public:
    Launcher(FfmpegExecutables executables, bool backPressure)
        : real_(processes_, executables), backPressure_(backPressure) {}
    std::unique_ptr<OutputStream> start(const FrameStreamRequest& request) override {
        auto stream = real_.start(request);
        if (backPressure_) {
            return stream;
        }
        return std::make_unique<EagerStream>(std::move(stream));
    }

private:
    QtProcessLauncher processes_;
    FfmpegFrameStreamLauncher real_;
    bool backPressure_;
};

void BM_ForwardPlayback(benchmark::State& state) {
    const QString& clip = longClip();
    if (clip.isEmpty()) {
        state.SkipWithError("could not make the clip with ffmpeg (libx264)");
        return;
    }
    const double seconds = qEnvironmentVariableIsSet("ORVELLA_BENCH_PLAY_SECONDS")
                               ? qEnvironmentVariable("ORVELLA_BENCH_PLAY_SECONDS").toDouble()
                               : static_cast<double>(state.range(0));
    const double speed =
        std::max(0.1, qEnvironmentVariableIsSet("ORVELLA_BENCH_CLOCK_SPEED")
                          ? qEnvironmentVariable("ORVELLA_BENCH_CLOCK_SPEED").toDouble()
                          : 1.0);
    const bool backPressure = state.range(1) != 0;

    const ProcessEnvironment environment;
    Launcher launcher(FfmpegExecutables(environment), backPressure);
    PooledFrameDecoder decoder;
    double peakBuffered = 0;
    double peakGrowth = 0;
    std::int64_t shown = 0;
    for (auto _ : state) {
        FastClock clock(speed);
        QImage current;
        QImage previous;
        FrameStreamPlayer player(launcher, clock, decoder, [&](const QImage& image) {
            previous = std::exchange(current, image);
            ++shown;
        });
        resetPeakResidentSize();
        const double before = statusBytes("VmRSS:");
        player.playForward(clip, 30, 0);

        QEventLoop loop;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] {
            const double held = static_cast<double>(player.bufferedBytes()) +
                                static_cast<double>(current.sizeInBytes()) +
                                static_cast<double>(previous.sizeInBytes());
            peakBuffered = std::max(peakBuffered, held);
        });
        sample.start(20);
        QTimer::singleShot(static_cast<int>(seconds / speed * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        player.stop();
        peakGrowth = std::max(peakGrowth, statusBytes("VmHWM:") - before);
    }
    state.counters["peak_buffered_MB"] = peakBuffered / kMegabyte;
    state.counters["peak_rss_growth_MB"] = peakGrowth / kMegabyte;
    state.counters["frames_shown"] = static_cast<double>(shown);
    state.counters["clip_seconds_played"] = seconds;
}
BENCHMARK(BM_ForwardPlayback)
    ->Args({60, 1})
    ->Args({20, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orvella
