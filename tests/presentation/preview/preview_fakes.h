#pragma once

// Stand-ins for everything the previews reach outside the widgets, so their
// logic runs on a hand-driven clock without ffmpeg: scripted frame streams
// that honour paused reading like a full pipe, a decoder that finishes when
// told, a still-frame cache and rendered-clip media that count their calls.

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QStringList>

#include "application/async/ready_future.h"
#include "application/preview/frame_stream_launcher.h"
#include "application/preview/rendered_clip_media.h"
#include "application/preview/still_frame_cache.h"
#include "application/timing/timer_source.h"
#include "presentation/shared/frame_decoder.h"
#include "presentation/shared/preview_services.h"
#include "testing/manual_timer_source.h"

namespace orvella::test {

// Lets finished futures reach their watchers.
inline void deliverResults() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

// A JPEG-framed picture whose body names it: "FFD8" "<name>" "FFD9".
inline QByteArray frame(const QString& name) {
    return QByteArray("\xFF\xD8", 2) + name.toUtf8() + QByteArray("\xFF\xD9", 2);
}

// The name inside an image made by FakeFrameDecoder.
inline QString frameName(const QImage& image) {
    return image.text(QStringLiteral("frame"));
}

// Output that the test offers chunk by chunk. Chunks wait, like bytes in a
// pipe, while reading is paused.
class FakeOutputStream final : public OutputStream {
public:
    explicit FakeOutputStream(FrameStreamRequest asked) : request(std::move(asked)) {}

    void pauseReading() override { paused_ = true; }
    void resumeReading() override {
        paused_ = false;
        deliver();
    }
    bool isReadingPaused() const override { return paused_; }
    void kill() override { killed = true; }

    void offer(const QByteArray& chunk) {
        waiting_.push_back(chunk);
        deliver();
    }
    void offerFrames(const QString& prefix, int first, int last) {
        for (int i = first; i <= last; ++i) {
            offer(frame(prefix + QString::number(i)));
        }
    }
    // The program closed its output and exited (after what is waiting).
    void end() {
        ending_ = true;
        deliver();
    }
    std::size_t waiting() const { return waiting_.size(); }

    const FrameStreamRequest request;
    bool killed = false;

private:
    void deliver() {
        QPointer<FakeOutputStream> self(this);
        while (self && !paused_ && !waiting_.empty()) {
            const QByteArray chunk = waiting_.front();
            waiting_.pop_front();
            emit outputReceived(chunk);
        }
        if (self && ending_ && waiting_.empty() && !ended_) {
            ended_ = true;
            emit outputEnded();
            if (self) {
                emit finished();
            }
        }
    }

    std::deque<QByteArray> waiting_;
    bool paused_ = false;
    bool ending_ = false;
    bool ended_ = false;
};

class FakeFrameStreamLauncher final : public FrameStreamLauncher {
public:
    std::unique_ptr<OutputStream> start(const FrameStreamRequest& request) override {
        auto stream = std::make_unique<FakeOutputStream>(request);
        requests.push_back(request);
        streams.emplace_back(stream.get());
        return stream;
    }

    // The newest stream (null when it is gone).
    FakeOutputStream* last() const { return streams.empty() ? nullptr : streams.back().data(); }
    int alive() const {
        int n = 0;
        for (const auto& s : streams) {
            n += s && !s->killed ? 1 : 0;
        }
        return n;
    }

    std::vector<FrameStreamRequest> requests;
    std::vector<QPointer<FakeOutputStream>> streams;
};

// "Decodes" a frame into a 1×1 image carrying the frame's body as its text
// "frame". Immediate by default; held back until finishNext() when asked.
class FakeFrameDecoder final : public FrameDecoder {
public:
    QFuture<QImage> decode(const QByteArray& jpeg) override {
        decoded.push_back(QString::fromUtf8(jpeg.mid(2, jpeg.size() - 4)));
        return answer(imageNamed(decoded.back()));
    }
    QFuture<QImage> decodeFile(const QString& path) override {
        files.push_back(path);
        return answer(path.isEmpty() ? QImage() : imageNamed(path));
    }

    // Finishes the oldest held decode; false when none is held.
    bool finishNext() {
        if (held_.empty()) {
            return false;
        }
        auto [promise, image] = std::move(held_.front());
        held_.pop_front();
        promise->addResult(image);
        promise->finish();
        return true;
    }

    bool holdBack = false;
    bool failing = false;
    QStringList decoded;  // bodies of the frames asked for, in order
    QStringList files;

private:
    static QImage imageNamed(const QString& name) {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setText(QStringLiteral("frame"), name);
        return image;
    }

    QFuture<QImage> answer(QImage image) {
        if (failing) {
            image = QImage();
        }
        if (!holdBack) {
            return readyFuture(std::move(image));
        }
        auto promise = std::make_shared<QPromise<QImage>>();
        promise->start();
        held_.emplace_back(promise, std::move(image));
        return promise->future();
    }

    std::deque<std::pair<std::shared_ptr<QPromise<QImage>>, QImage>> held_;
};

// Keys like the real cache's first parts; files are "<folder>/<key>.jpg".
// Answers at once, or holds the answers back when asked.
class FakeStillFrameCache final : public StillFrameCache {
public:
    QString keyFor(const TimelineClip& clip, std::int64_t frameIndex) const override {
        return QString::fromStdString(clip.id) +
               (clip.motion.reverse ? QStringLiteral("_rev_") : QStringLiteral("_fwd_")) +
               QString::number(frameIndex) + u'_' + QString::number(clip.motion.speed);
    }
    QFuture<QString> frameFile(const QString& key, const QString& mediaPath,
                               double seconds) override {
        requests.push_back({key, mediaPath, seconds});
        const QString file = failing ? QString() : QStringLiteral("/cache/") + key + ".jpg";
        if (!file.isEmpty()) {
            made.push_back(key);
        }
        if (!holdBack) {
            return readyFuture(file);
        }
        auto promise = std::make_shared<QPromise<QString>>();
        promise->start();
        held.emplace_back(promise, file);
        return promise->future();
    }
    bool holds(const QString& key) override { return !holdBack && made.contains(key); }
    void finishAll() {
        for (auto& [promise, file] : held) {
            promise->addResult(file);
            promise->finish();
        }
        held.clear();
    }

    struct Request {
        QString key;
        QString mediaPath;
        double seconds;
    };
    std::vector<Request> requests;
    QStringList made;  // keys whose file was made
    std::vector<std::pair<std::shared_ptr<QPromise<QString>>, QString>> held;
    bool holdBack = false;
    bool failing = false;
};

class FakeRenderedClipMedia final : public RenderedClipMedia {
public:
    class Sound final : public RunningProgram {
    public:
        Sound(int& alive) : alive_(alive) { ++alive_; }
        ~Sound() override { --alive_; }

    private:
        int& alive_;
    };

    QFuture<Result<MediaMetadata>> probe(const QString& path) override {
        probed.push_back(path);
        return readyFuture(metadata);
    }
    QFuture<QByteArray> stillFrame(const QString& path, double seconds) override {
        stillFrames.push_back(seconds);
        (void)path;
        const QByteArray bytes = frame(QStringLiteral("still@") + QString::number(seconds));
        if (!holdBack) {
            return readyFuture(bytes);
        }
        auto promise = std::make_shared<QPromise<QByteArray>>();
        promise->start();
        held.emplace_back(promise, bytes);
        return promise->future();
    }
    std::unique_ptr<RunningProgram> playSound(const QString& path, double seconds) override {
        (void)path;
        sounds.push_back(seconds);
        return std::make_unique<Sound>(soundsAlive);
    }
    // Finishes held still frames, newest first when `reversed`.
    void finishHeld(bool reversed = false) {
        if (reversed) {
            std::reverse(held.begin(), held.end());
        }
        for (auto& [promise, bytes] : held) {
            promise->addResult(bytes);
            promise->finish();
        }
        held.clear();
    }

    Result<MediaMetadata> metadata = MediaMetadata{};
    QStringList probed;
    std::vector<double> stillFrames;
    std::vector<double> sounds;
    int soundsAlive = 0;
    bool holdBack = false;
    std::vector<std::pair<std::shared_ptr<QPromise<QByteArray>>, QByteArray>> held;
};

// All of the above, and the bundle the previews take.
struct FakePreviewServices {
    FakeFrameStreamLauncher streams;
    FakeStillFrameCache stillFrames;
    FakeRenderedClipMedia media;
    ManualTimerSource timers;
    FakeFrameDecoder decoder;
    PreviewServices services{streams, stillFrames, media, timers, decoder};

    // Runs the clock and lets the results it caused arrive.
    void advance(std::chrono::milliseconds time) {
        timers.advance(time);
        deliverResults();
    }
};

}  // namespace orvella::test
