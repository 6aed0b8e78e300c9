#pragma once

// Plays a video file as a stream of pictures decoded by ffmpeg: forwards from
// a position, or backwards down to a floor, paced on a clock at a frame rate.
//
// Forward playback runs one ffmpeg that writes MJPEG to a pipe. Its images
// are queued; reading stops above 23 queued images and resumes below 13, so
// ffmpeg blocks on the full pipe instead of running ahead, and memory stays
// at a few dozen pictures however long the file. Reverse playback decodes
// segments of at most 300 output frames forwards, each one completely, and
// shows it newest first, then the segment below it, down to the floor.
//
// The display timer ticks once per frame; each tick takes the frames due by
// the clock (FramePacer) and shows only the last of them, so a slow moment
// drops frames rather than slowing the picture. One image is decoded at a
// time; a frame taken while a decode runs is dropped. Decoded images go to
// the frame callback, which owns them. Once a forward stream has ended and its
// last queued frame is taken, the timer stops.
//
// Every play call begins with stop(), so at most one ffmpeg runs per player.
// stop() raises a generation counter; whatever belonged to an older
// generation (output, exits, ticks, decodes) is discarded where it arrives.
// Starting errors are swallowed: the player then shows nothing.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include "application/preview/frame_stream_launcher.h"
#include "application/timing/timer_source.h"
#include "domain/preview/frame_pacer.h"
#include "domain/preview/mjpeg_frame_parser.h"
#include "domain/preview/reverse_segment.h"

namespace orvella {

class FrameDecoder;
struct PreviewServices;

// How playForward plays (outside the class so it can be a default argument).
struct FrameStreamForwardOptions {
    int maxDimension = 960;
    // Fill the queue without showing anything until startPlayback().
    bool preload = false;
    // Source seconds to play; to the end of the file when absent.
    std::optional<double> sourceDurationSeconds;
    double speed = 1;
};

class FrameStreamPlayer : public QObject {
    Q_OBJECT

public:
    using FrameCallback = std::function<void(QImage)>;

    static constexpr std::size_t kPauseAbove = 23;   // queued images
    static constexpr std::size_t kResumeBelow = 13;  // queued images
    static constexpr std::size_t kReverseQueueLimit = 600;
    static constexpr int kReverseMaxDimension = 960;

    using ForwardOptions = FrameStreamForwardOptions;

    // The launcher, timers and decoder must outlive the player.
    FrameStreamPlayer(FrameStreamLauncher& launcher, TimerSource& timers, FrameDecoder& decoder,
                      FrameCallback onFrame, QObject* parent = nullptr);
    // The same with the previews' services.
    FrameStreamPlayer(const PreviewServices& services, FrameCallback onFrame,
                      QObject* parent = nullptr);
    ~FrameStreamPlayer() override;

    void playForward(const QString& path, double frameRate, double startSeconds,
                     const ForwardOptions& options = {});
    // Plays from `endSeconds` of the source back down to `floorSeconds`,
    // pictures at most 960 pixels.
    void playReverse(const QString& path, double frameRate, double endSeconds, double floorSeconds,
                     double speed, bool preload);
    // Starts showing the frames of a preloaded stream.
    void startPlayback();
    // Stops everything at once: ffmpeg, the timer, the queue, pending decodes.
    void stop();

    bool isPlaying() const { return playing_; }
    bool isReverse() const { return reverse_; }
    bool hasProcess() const { return stream_ != nullptr; }
    bool isReadingPaused() const { return readingPaused_; }
    bool isDisplayTimerRunning() const { return displayTimer_ != nullptr; }
    std::size_t queuedFrames() const { return queue_.size(); }
    // The JPEG bytes held: queued images and the parser's partial image.
    std::size_t bufferedBytes() const { return queuedBytes_ + parser_.bufferedBytes(); }

private:
    void attach(std::unique_ptr<OutputStream> stream);
    void receive(const QByteArray& chunk);
    void forgetStream();
    void startDisplayTimer();
    void tick();
    void checkReverseSegmentEnd();
    void startReverseSegment(double endSeconds);
    void decode(const QByteArray& jpeg);

    FrameStreamLauncher& launcher_;
    TimerSource& timers_;
    FrameDecoder& decoder_;
    FrameCallback onFrame_;

    MjpegFrameParser parser_;
    std::deque<QByteArray> queue_;
    std::size_t queuedBytes_ = 0;
    std::unique_ptr<OutputStream> stream_;
    std::unique_ptr<ScheduledTimer> displayTimer_;
    FramePacer pacer_;
    bool readingPaused_ = false;
    bool decoding_ = false;
    bool playing_ = false;
    std::uint64_t generation_ = 0;

    bool reverse_ = false;
    bool segmentDone_ = false;  // the current segment's ffmpeg has exited
    ReverseSegment segment_;
    double reverseFloor_ = 0;
    QString path_;
    double speed_ = 1;
};

}  // namespace orvella
