#pragma once

// The picture of one video clip in the editor's preview canvas, without the
// widget: an exact still frame (cached as a file) while the editor is paused,
// a live MJPEG stream at the clip's speed and direction while it plays, and a
// preloaded stream for a clip the playhead is about to reach, shown the moment
// it is reached.
//
// Scrubbing and playhead jumps are debounced by 60 ms, unless the still frame
// for the new position is on disk already (then it is shown at once); a
// paused playhead that stays within one source frame runs nothing. A still frame that could not be
// made is asked for again by the next request for it. Results that come back after a
// newer request (another still-frame key, a newer player generation) or after
// the state is gone are dropped.
//
// Shown: the current stream image when there is one, else the still frame,
// else the caller's placeholder. The image on screen is never the one
// released: a new stream image first moves the current one to "previous".

#include <chrono>
#include <memory>

#include <QImage>
#include <QObject>
#include <QString>

#include "domain/preview/live_preview_inputs.h"
#include "presentation/shared/frame_stream_player.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

class LiveFramePreviewState : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSyncDebounce{60};

    LiveFramePreviewState(const PreviewServices& services, LivePreviewInputs inputs,
                          QObject* parent = nullptr);
    // Cancels a pending sync, stops the stream and lets both images go.
    ~LiveFramePreviewState() override;

    // The preview came on screen: brings the picture in line at once. Input
    // changes before this are only recorded.
    void appear();
    void setInputs(LivePreviewInputs inputs);
    const LivePreviewInputs& inputs() const { return inputs_; }

    const QImage& streamImage() const { return current_; }
    const QImage& stillFrame() const { return still_; }
    const QString& stillFramePath() const { return stillPath_; }
    bool isStreaming() const { return !current_.isNull(); }

    // The stream player, once one was needed.
    const FrameStreamPlayer* player() const { return player_.get(); }

signals:
    // What is shown changed.
    void pictureChanged();

private:
    void schedulePreviewSourceSync(bool debounce);
    void syncPreviewSource();
    void startStream(bool preload);
    void stopPlayer();
    void loadFrame();
    // Paused, and the still frame for the inputs is shown or cached already.
    bool stillFrameIsAtHand();
    void stillFailed(const QString& key);
    void handleStreamFrame(QImage image);
    void clearStreamImages();
    FrameStreamPlayer& ensurePlayer();

    PreviewServices services_;
    LivePreviewInputs inputs_;
    bool appeared_ = false;
    std::unique_ptr<ScheduledTimer> syncTimer_;
    std::unique_ptr<FrameStreamPlayer> player_;
    QString stillKey_;  // the last still frame asked for; empty when none
    QString shownKey_;  // the one `still_` holds
    QString stillPath_;
    QImage still_;
    QImage current_;
    QImage previous_;
};

}  // namespace orvella
