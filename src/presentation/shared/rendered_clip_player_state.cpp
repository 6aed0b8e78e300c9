/*
 * Plays a render by starting three independent things from one position: a frame stream, a sound
 * program and a repeating timer that reads the clock. The position and the end of playback come
 * from that clock, not from the stream. Loading probes the file first, and only its metadata makes
 * the player playable. Probe and still-frame results arrive later, so each request carries a
 * number that is compared before its result is used.
 */
#include "presentation/shared/rendered_clip_player_state.h"

#include <algorithm>
#include <utility>

#include "application/async/when_finished.h"
#include "domain/preview/rendered_clip_display.h"

namespace orvella {

RenderedClipPlayerState::RenderedClipPlayerState(const PreviewServices& services, QObject* parent)
    : QObject(parent), services_(services) {}

RenderedClipPlayerState::~RenderedClipPlayerState() {
    // Silent, because a listener that holds this object as a member is part way through its own
    // destruction by now.
    stopPlayback(false, false);
}

double RenderedClipPlayerState::duration() const {
    // A missing or negative duration becomes 0, which canPlay() reads as nothing to play.
    return metadata_ && metadata_->durationSeconds ? std::max(0.0, *metadata_->durationSeconds)
                                                   : 0.0;
}

double RenderedClipPlayerState::aspectRatio() const {
    return metadata_ ? RenderedClipDisplay::aspectRatio(metadata_->width, metadata_->height)
                     : RenderedClipDisplay::kFallbackAspectRatio;
}

void RenderedClipPlayerState::setPath(const QString& path) {
    if (loaded_ && path == path_) {
        return;
    }
    if (loaded_) {
        stopPlayback(false, true);
        position_ = 0;
        previous_ = QImage();
        current_ = QImage();
        metadata_.reset();
        emit pictureChanged();
    }
    loaded_ = true;
    path_ = path;
    load();
}

void RenderedClipPlayerState::load() {
    // A second load raises the number from 1 to 2, so a probe still running for the first path
    // finds 1 != 2 and is dropped.
    const std::uint64_t generation = ++loadGeneration_;
    whenFinished(services_.renderedClips.probe(path_), this,
                 [this, generation](const Result<MediaMetadata>& result) {
                     if (generation != loadGeneration_ || !result.ok()) {
                         return;  // a failed probe leaves the player empty
                     }
                     metadata_ = result.value();
                     emit changed();
                     showStillFrame(0);
                 });
    emit changed();
}

void RenderedClipPlayerState::showStillFrame(double seconds) {
    const std::uint64_t request = ++stillRequest_;
    // Asked after the extraction and again after the decoding, since playback or a newer request
    // can start between the two.
    const auto current = [this, request] { return request == stillRequest_ && !playing_; };
    whenFinished(services_.renderedClips.stillFrame(path_, seconds), this,
                 [this, current](const QByteArray& jpeg) {
                     if (!current() || jpeg.isEmpty()) {
                         return;
                     }
                     whenFinished(services_.decoder.decode(jpeg), this,
                                  [this, current](const QImage& image) {
                                      if (current() && !image.isNull()) {
                                          setImage(image);
                                      }
                                  });
                 });
}

void RenderedClipPlayerState::setImage(QImage image) {
    // The image on screen goes only when the next one replaces it.
    previous_ = std::exchange(current_, std::move(image));
    emit pictureChanged();
}

void RenderedClipPlayerState::play() {
    if (playing_ || !canPlay()) {
        return;
    }
    // Settled first: the stream, the sound and the clock below all take this value as their start.
    position_ = RenderedClipDisplay::playStart(position_, duration());
    playing_ = true;
    playStartTime_ = services_.timers.now();
    playStartPosition_ = position_;
    ensurePlayer().playForward(path_, kFrameRate, position_, {.maxDimension = kMaxDimension});
    if (metadata_ && metadata_->hasAudio) {
        sound_ = services_.renderedClips.playSound(path_, position_);
    }
    positionTimer_ = services_.timers.repeat(kPositionInterval, [this] { advancePosition(); });
    emit changed();
}

void RenderedClipPlayerState::advancePosition() {
    if (!playStartTime_) {
        return;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        services_.timers.now() - *playStartTime_);
    // Counted from the start instead of adding 100 ms per tick, so late ticks add no drift: a
    // start at 4.0 and 250 ms elapsed give 4.25.
    position_ = playStartPosition_ + static_cast<double>(elapsed.count()) / 1000.0;
    if (position_ >= duration()) {
        // Sets the position to exactly the duration, say 10.04 back to 10. It also releases the
        // timer from inside its own callback, which the timer has to allow.
        stopPlayback(true, true);
    } else if (!scrubbing_) {
        emit changed();
    }
}

void RenderedClipPlayerState::stopPlayback(bool moveToEnd, bool updateDisplay) {
    positionTimer_.reset();
    playStartTime_.reset();
    if (player_) {
        player_->stop();
    }
    sound_.reset();
    playing_ = false;
    if (moveToEnd) {
        position_ = duration();
    }
    if (updateDisplay) {
        emit changed();
    }
}

void RenderedClipPlayerState::togglePlayback() {
    if (playing_) {
        stopPlayback(false, true);
        showStillFrame(position_);
    } else {
        play();
    }
}

void RenderedClipPlayerState::beginScrub() {
    // A drag doesn't stop playback and fetches no frames; scrubTo() only moves the position, and
    // the picture follows with the seek in endScrub().
    if (canPlay()) {
        scrubbing_ = true;
        emit changed();
    }
}

void RenderedClipPlayerState::scrubTo(double seconds) {
    if (canPlay()) {
        position_ = std::clamp(seconds, 0.0, duration());
        emit changed();
    }
}

void RenderedClipPlayerState::endScrub(double seconds) {
    if (!canPlay()) {
        return;
    }
    scrubbing_ = false;
    seek(seconds);
}

void RenderedClipPlayerState::seek(double seconds) {
    // Read before stopPlayback() clears playing_. A running stream isn't moved: it is stopped and
    // play() starts picture, sound and clock anew from the new position.
    const bool wasPlaying = playing_;
    stopPlayback(false, true);
    position_ = std::clamp(seconds, 0.0, duration());
    if (wasPlaying) {
        play();
    } else {
        showStillFrame(position_);
        emit changed();
    }
}

FrameStreamPlayer& RenderedClipPlayerState::ensurePlayer() {
    if (!player_) {
        player_ = std::make_unique<FrameStreamPlayer>(
            services_, [this](QImage image) { setImage(std::move(image)); });
    }
    return *player_;
}

}  // namespace orvella
