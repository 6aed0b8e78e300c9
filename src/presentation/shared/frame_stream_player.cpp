/*
 * Carries compressed images from a process's output to a callback: receive() cuts chunks into
 * queue_, tick() takes out the images that are due, decode() turns one at a time into a picture.
 * Forward play takes from the front of the queue while it is still filling; reverse play takes
 * from the back and chains one segment to the next. A display timer drives tick(), and playing_
 * records that showing was asked for even before that timer runs. Callbacks capture generation_
 * and compare it on arrival, so stop() need not wait for work still under way.
 */
#include "presentation/shared/frame_stream_player.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "application/async/when_finished.h"
#include "presentation/shared/frame_decoder.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

FrameStreamPlayer::FrameStreamPlayer(FrameStreamLauncher& launcher, TimerSource& timers,
                                     FrameDecoder& decoder, FrameCallback onFrame, QObject* parent)
    : QObject(parent),
      launcher_(launcher),
      timers_(timers),
      decoder_(decoder),
      onFrame_(std::move(onFrame)) {}

FrameStreamPlayer::FrameStreamPlayer(const PreviewServices& services, FrameCallback onFrame,
                                     QObject* parent)
    : FrameStreamPlayer(services.frameStreams, services.timers, services.decoder,
                        std::move(onFrame), parent) {}

FrameStreamPlayer::~FrameStreamPlayer() {
    stop();
}

void FrameStreamPlayer::playForward(const QString& path, double frameRate, double startSeconds,
                                    const ForwardOptions& options) {
    stop();
    reverse_ = false;
    pacer_.setFrameRate(frameRate);
    attach(launcher_.start({.path = path,
                            .startSeconds = startSeconds,
                            .durationSeconds = options.sourceDurationSeconds,
                            .frameRate = frameRate,
                            .maxDimension = options.maxDimension,
                            .speed = options.speed}));
    // stop() above cleared playing_, so startPlayback() does not return early here. A preload
    // leaves the queue filling with no timer.
    if (!options.preload) {
        startPlayback();
    } else if (playing_) {
        startDisplayTimer();
    }
}

void FrameStreamPlayer::playReverse(const QString& path, double frameRate, double endSeconds,
                                    double floorSeconds, double speed, bool preload) {
    stop();
    reverse_ = true;
    // This only records the wish to play. The first segment's timer starts in the finished
    // handler, because the newest picture, shown first, is the last one to be decoded.
    playing_ = !preload;
    pacer_.setFrameRate(frameRate);
    reverseFloor_ = floorSeconds;
    path_ = path;
    speed_ = speed;
    startReverseSegment(endSeconds);
}

void FrameStreamPlayer::startReverseSegment(double endSeconds) {
    const auto segment =
        ReverseSegment::ending(endSeconds, reverseFloor_, pacer_.frameRate(), speed_);
    if (!segment) {
        return;
    }
    segment_ = *segment;
    segmentDone_ = false;
    attach(launcher_.start({.path = path_,
                            .startSeconds = segment->startSeconds,
                            .durationSeconds = segment->durationSeconds(),
                            .frameRate = pacer_.frameRate(),
                            .maxDimension = kReverseMaxDimension,
                            .speed = speed_}));
}

void FrameStreamPlayer::attach(std::unique_ptr<OutputStream> stream) {
    stream_ = std::move(stream);
    // Drops a partial image left by the previous stream, which would otherwise be joined to the
    // first bytes of this one.
    parser_.reset();
    OutputStream* const attached = stream_.get();
    const std::uint64_t generation = generation_;
    // The generation alone is not enough: only stop() raises it, so successive reverse segments
    // share one, and the stream pointer tells them apart. The captured pointer is only compared,
    // not dereferenced.
    const auto current = [this, attached, generation] {
        return generation == generation_ && stream_.get() == attached;
    };
    connect(attached, &OutputStream::outputReceived, this,
            [this, current](const QByteArray& chunk) {
                if (current()) {
                    receive(chunk);
                }
            });
    connect(attached, &OutputStream::outputEnded, this, [this, current] {
        // A reverse segment ends with its process, once all of it is queued.
        if (current() && !reverse_) {
            forgetStream();
        }
    });
    connect(attached, &OutputStream::finished, this, [this, current] {
        if (!current()) {
            return;
        }
        forgetStream();
        if (reverse_) {
            segmentDone_ = true;
            // False for a preloaded segment; startPlayback() then starts the timer itself, as
            // segmentDone_ is already set.
            if (playing_) {
                startDisplayTimer();
            }
        }
    });
}

void FrameStreamPlayer::receive(const QByteArray& chunk) {
    parser_.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())),
                 [this](std::string_view image) {
                     // Copies the bytes, so a queued image does not depend on the chunk or the
                     // parser's buffer.
                     queue_.emplace_back(image.data(), static_cast<qsizetype>(image.size()));
                     queuedBytes_ += image.size();
                 });
    // Reverse play does not pause reading, since the process has to exit before segmentDone_ is
    // set. Beyond the limit the earliest images go: with 601 queued, the front one is dropped.
    if (reverse_) {
        while (queue_.size() > kReverseQueueLimit) {
            queuedBytes_ -= static_cast<std::size_t>(queue_.front().size());
            queue_.pop_front();
        }
    } else if (queue_.size() > kPauseAbove && !readingPaused_) {
        stream_->pauseReading();
        readingPaused_ = true;
    }
}

void FrameStreamPlayer::forgetStream() {
    if (stream_) {
        // Disconnected first, so that kill() cannot bring a signal back into this player.
        stream_->disconnect(this);
        stream_->kill();
        // Possibly inside one of its own signals.
        stream_.release()->deleteLater();
    }
}

void FrameStreamPlayer::startPlayback() {
    if (playing_) {
        return;
    }
    playing_ = true;
    // A short forward stream may have ended during the preload, so queued images alone are enough
    // to start. A reverse segment still decoding is left to the finished handler, which now finds
    // playing_ set.
    if ((stream_ || !queue_.empty()) && (!reverse_ || segmentDone_)) {
        startDisplayTimer();
    }
}

void FrameStreamPlayer::startDisplayTimer() {
    displayTimer_.reset();
    pacer_.restart();
    const std::uint64_t generation = generation_;
    displayTimer_ = timers_.repeat(pacer_.period(), [this, generation] {
        if (generation == generation_) {
            tick();
        }
    });
    // Shows a due frame without waiting a whole period. It must follow the assignment of
    // displayTimer_, because tick() may reset it.
    tick();
}

void FrameStreamPlayer::tick() {
    if (queue_.empty()) {
        if (!reverse_ && !stream_) {
            displayTimer_.reset();  // a forward stream that ended has played out
            return;
        }
        // Covers a reverse segment that finished without an image left to take; for a forward
        // stream still waiting for data it does nothing.
        checkReverseSegmentEnd();
        return;
    }
    const std::int64_t due = pacer_.due(timers_.now());
    if (due <= 0) {
        return;
    }
    // With 3 frames due and 10 queued, two are skipped and the third is kept. With 5 due and 2
    // queued, only 2 are taken and reported to the pacer.
    const auto taken = std::min(static_cast<std::size_t>(due), queue_.size());
    QByteArray frame;
    for (std::size_t i = 0; i < taken; ++i) {
        // Only the last one taken is shown; the others are skipped.
        if (reverse_) {
            frame = std::move(queue_.back());
            queue_.pop_back();
        } else {
            frame = std::move(queue_.front());
            queue_.pop_front();
        }
        queuedBytes_ -= static_cast<std::size_t>(frame.size());
    }
    pacer_.consume(static_cast<std::int64_t>(taken));
    if (readingPaused_ && queue_.size() < kResumeBelow) {
        readingPaused_ = false;
        if (stream_) {
            stream_->resumeReading();
        }
    }
    checkReverseSegmentEnd();
    if (!decoding_) {
        decoding_ = true;
        decode(frame);
    }
}

void FrameStreamPlayer::checkReverseSegmentEnd() {
    if (!reverse_ || !segmentDone_ || !queue_.empty()) {
        return;
    }
    // Cleared before going on, so that later ticks on an empty queue do not start the same next
    // segment again.
    segmentDone_ = false;
    if (segment_.hasMoreBelow(reverseFloor_)) {
        // The next segment ends where this one began: after one from 20 s to 30 s, the next ends
        // at 20 s.
        startReverseSegment(segment_.startSeconds);
    } else {
        displayTimer_.reset();  // the floor is reached
    }
}

void FrameStreamPlayer::decode(const QByteArray& jpeg) {
    const std::uint64_t generation = generation_;
    whenFinished(decoder_.decode(jpeg), this, [this, generation](const QImage& image) {
        // Checked before decoding_ is touched: a late result must not clear the flag of a decode
        // begun since stop().
        if (generation != generation_) {
            return;  // stopped meanwhile: the image is dropped here
        }
        decoding_ = false;
        if (!image.isNull()) {
            onFrame_(image);
        }
    });
}

void FrameStreamPlayer::stop() {
    // Raised first, so that callbacks from the old run are already stale during the rest of the
    // teardown. Calling stop() with nothing playing is harmless.
    ++generation_;
    displayTimer_.reset();
    forgetStream();
    readingPaused_ = false;
    queue_.clear();
    queuedBytes_ = 0;
    parser_.reset();
    decoding_ = false;
    playing_ = false;
    pacer_.restart();
    segmentDone_ = false;
}

}  // namespace orvella
