#pragma once

// The player for a finished render, without the widget. It has no media
// engine of its own: the picture is an MJPEG stream at 30 frames per second
// (FrameStreamPlayer, pictures up to 1280 pixels), the sound a separate
// ffplay started at the same position, and the position shown a clock
// started with both and read every 100 ms. Paused, it shows one still frame
// of the position. Picture and sound are not kept in step beyond starting
// together.
//
// Empty -> loaded (metadata and the first still frame) -> playing <-> paused
// -> ended (position at the end; the next play starts from 0). A failed probe
// leaves it empty: no picture, duration 0, nothing playable. Still frames
// answer only the newest request and never while playing.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>
#include <QObject>
#include <QString>

#include "domain/rendering/media_metadata.h"
#include "presentation/shared/frame_stream_player.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

class RenderedClipPlayerState : public QObject {
    Q_OBJECT

public:
    static constexpr double kFrameRate = 30;
    static constexpr int kMaxDimension = 1280;
    static constexpr std::chrono::milliseconds kPositionInterval{100};

    explicit RenderedClipPlayerState(const PreviewServices& services, QObject* parent = nullptr);
    // Stops playback (without telling anyone), the stream and the sound.
    ~RenderedClipPlayerState() override;

    // Loads `path`: on the first call, and again when it differs, after
    // stopping playback, with the position at 0 and no picture or metadata.
    void setPath(const QString& path);
    const QString& path() const { return path_; }

    const std::optional<MediaMetadata>& metadata() const { return metadata_; }
    double duration() const;
    double position() const { return position_; }
    bool isPlaying() const { return playing_; }
    bool isScrubbing() const { return scrubbing_; }
    bool canPlay() const { return duration() > 0; }
    // width ÷ height of the file, 9:16 while it is not known.
    double aspectRatio() const;
    const QImage& image() const { return current_; }

    // Pauses (and shows the still frame of the position) or plays.
    void togglePlayback();
    void play();
    // A slider drag: begins, moves the position, ends with a seek.
    void beginScrub();
    void scrubTo(double seconds);
    void endScrub(double seconds);
    // Moves to `seconds` (within 0..duration), playing on from there when it
    // was playing, else showing the still frame there.
    void seek(double seconds);

signals:
    // Position, duration, playing or scrubbing changed.
    void changed();
    void pictureChanged();

private:
    void load();
    void showStillFrame(double seconds);
    void setImage(QImage image);
    void stopPlayback(bool moveToEnd, bool updateDisplay);
    void advancePosition();
    FrameStreamPlayer& ensurePlayer();

    PreviewServices services_;
    QString path_;
    bool loaded_ = false;
    std::uint64_t loadGeneration_ = 0;
    std::optional<MediaMetadata> metadata_;
    QImage current_;
    QImage previous_;
    std::unique_ptr<FrameStreamPlayer> player_;
    std::unique_ptr<RunningProgram> sound_;
    std::unique_ptr<ScheduledTimer> positionTimer_;
    double position_ = 0;
    bool playing_ = false;
    bool scrubbing_ = false;
    std::optional<TimerSource::TimePoint> playStartTime_;
    double playStartPosition_ = 0;
    std::uint64_t stillRequest_ = 0;
};

}  // namespace orvella
