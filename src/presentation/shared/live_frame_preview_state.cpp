/*
 * Decides which picture a preview shows for its inputs: a still frame when paused, a stream when
 * playing or preloading. setInputs() classifies each change, and syncPreviewSource(), at once or
 * after a delay, starts the player or loads the still. Streamed and still images arrive
 * asynchronously and end in pictureChanged. stillKey_ names the still wanted and shownKey_ the one
 * last delivered; comparing them discards late results and avoids repeated loads.
 */
#include "presentation/shared/live_frame_preview_state.h"

#include <utility>

#include "application/async/when_finished.h"
#include "domain/preview/clip_source_position.h"

namespace orvella {

LiveFramePreviewState::LiveFramePreviewState(const PreviewServices& services,
                                             LivePreviewInputs inputs, QObject* parent)
    : QObject(parent), services_(services), inputs_(std::move(inputs)) {}

LiveFramePreviewState::~LiveFramePreviewState() {
    // The pending sync goes first, then the player, whose frame callback points back at this
    // object.
    syncTimer_.reset();
    stopPlayer();
}

void LiveFramePreviewState::appear() {
    // Until now setInputs() only stored its values, so a preview that was not shown has started no
    // process. Later calls change nothing.
    if (!appeared_) {
        appeared_ = true;
        syncPreviewSource();
    }
}

void LiveFramePreviewState::setInputs(LivePreviewInputs inputs) {
    // Compared before the assignment below replaces the old inputs.
    const LivePreviewUpdate update = LivePreviewInputs::updateFor(inputs_, inputs);
    inputs_ = std::move(inputs);
    if (!appeared_) {
        return;
    }
    switch (update) {
        case LivePreviewUpdate::startPreloaded:
            if (player_) {
                // The preloaded stream is already filling its queue, so it is only told to show
                // it; a new sync would start it over.
                player_->startPlayback();
            }
            break;
        case LivePreviewUpdate::syncNow:
            schedulePreviewSourceSync(false);
            break;
        case LivePreviewUpdate::syncDebounced:
            // The debounce spares ffmpeg a run per scrub step; a frame on
            // disk already costs none, so it is shown at once.
            schedulePreviewSourceSync(!stillFrameIsAtHand());
            break;
        case LivePreviewUpdate::none:
            break;
    }
}

bool LiveFramePreviewState::stillFrameIsAtHand() {
    // Both cases need a stream, so a still frame on disk is no reason to skip the debounce.
    if (inputs_.isPlaying || inputs_.preload) {
        return false;
    }
    const TimelineClip& clip = inputs_.clip;
    const QString key = services_.stillFrames.keyFor(
        clip, ClipSourcePosition(clip, inputs_.timelineSeconds).stillFrameIndex());
    return key == shownKey_ || services_.stillFrames.holds(key);
}

void LiveFramePreviewState::schedulePreviewSourceSync(bool debounce) {
    // A new request replaces a waiting one: ten quick scrub steps lead to a single sync,
    // kSyncDebounce after the last.
    syncTimer_.reset();
    if (!debounce) {
        syncPreviewSource();
        return;
    }
    // The running stream no longer matches the inputs, so it does not play on during the delay.
    if (inputs_.isPlaying) {
        stopPlayer();
    }
    syncTimer_ = services_.timers.once(kSyncDebounce, [this] { syncPreviewSource(); });
}

void LiveFramePreviewState::syncPreviewSource() {
    syncTimer_.reset();
    // Playing takes precedence over preloading when both are set.
    if (inputs_.isPlaying) {
        startStream(false);
    } else if (inputs_.preload) {
        startStream(true);
    } else {
        stopPlayer();
        loadFrame();
    }
}

void LiveFramePreviewState::startStream(bool preload) {
    const TimelineClip& clip = inputs_.clip;
    const LivePreviewStream stream = ClipSourcePosition(clip, inputs_.timelineSeconds).stream();
    const QString path = QString::fromStdString(clip.path);
    FrameStreamPlayer& player = ensurePlayer();
    switch (stream.direction) {
        case LivePreviewStream::Direction::reverse:
            player.playReverse(path, stream.frameRate, stream.sourceSeconds, stream.floorSeconds,
                               stream.speed, preload);
            break;
        case LivePreviewStream::Direction::forward:
            player.playForward(path, stream.frameRate, stream.sourceSeconds,
                               {.preload = preload,
                                .sourceDurationSeconds = stream.durationSeconds,
                                .speed = stream.speed});
            break;
        case LivePreviewStream::Direction::none:
            // There is nothing to stream, but an earlier stream may still be running.
            player.stop();
            break;
    }
}

void LiveFramePreviewState::stopPlayer() {
    if (player_) {
        player_->stop();
    }
}

void LiveFramePreviewState::loadFrame() {
    const TimelineClip& clip = inputs_.clip;
    const ClipSourcePosition position(clip, inputs_.timelineSeconds);
    const QString key = services_.stillFrames.keyFor(clip, position.stillFrameIndex());
    if (key == stillKey_) {
        // Back where playback started: the still frame is there already, but
        // the stream's last picture must not stay in front of it.
        if (key == shownKey_ && isStreaming()) {
            clearStreamImages();
            emit pictureChanged();
        }
        return;  // shown, or on its way
    }
    // Set before the load starts, so a repeated request returns above. If frame B is asked for
    // while A loads, A's result no longer matches and is dropped.
    stillKey_ = key;
    const auto file = services_.stillFrames.frameFile(key, QString::fromStdString(clip.path),
                                                      position.stillFrameSeekSeconds());
    whenFinished(file, this, [this, key](const QString& path) {
        // The wanted frame may change while the file is made and again while it is decoded, so the
        // key is compared after each step.
        if (key != stillKey_) {
            return;
        }
        if (path.isEmpty()) {
            stillFailed(key);
            return;
        }
        whenFinished(services_.decoder.decodeFile(path), this,
                     [this, key, path](const QImage& image) {
                         if (key != stillKey_) {
                             return;
                         }
                         if (image.isNull()) {
                             stillFailed(key);
                             return;
                         }
                         shownKey_ = key;
                         stillPath_ = path;
                         still_ = image;
                         // The stream images are cleared only now that the still can take their
                         // place, so the last picture is not given up while the still loads.
                         clearStreamImages();
                         emit pictureChanged();
                     });
    });
}

void LiveFramePreviewState::stillFailed(const QString& key) {
    // Forgotten, so the next request for this frame tries again; the picture
    // stays as it was meanwhile.
    if (key == stillKey_) {
        // Left in place, the key would make loadFrame() return early as if the still were on its
        // way.
        stillKey_.clear();
    }
}

void LiveFramePreviewState::handleStreamFrame(QImage image) {
    // After a pause the inputs change at once, but the player may run on until a debounced sync
    // stops it; its frames are ignored meanwhile.
    if (!inputs_.isPlaying) {
        return;  // the image goes with this call
    }
    // The former image moves to previous_ and is held for one more frame.
    previous_ = std::exchange(current_, std::move(image));
    emit pictureChanged();
}

void LiveFramePreviewState::clearStreamImages() {
    // The image still on screen goes only when the next one replaces it.
    previous_ = std::exchange(current_, QImage());
}

FrameStreamPlayer& LiveFramePreviewState::ensurePlayer() {
    // Created on first need, so a preview that only shows stills has no player. Later streams
    // reuse it, as each play call stops the one before.
    if (!player_) {
        player_ = std::make_unique<FrameStreamPlayer>(
            services_, [this](QImage image) { handleStreamFrame(std::move(image)); });
    }
    return *player_;
}

}  // namespace orvella
