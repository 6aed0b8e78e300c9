#pragma once

// The Custom Timeline editor's playback without the timeline itself: the
// clock that moves the playhead, the restart after a seek, and the preview
// sound, one player per audible clip.
//
// The clock reads the timers' steady time: a tick's position is the playhead
// at the start plus the time elapsed since, so late ticks never make it drift.
// It ticks at PlaybackPlan::clockFrameRate, taken when it starts. `ticked`
// reports each position; the editor decides what it means (the end of the
// timeline stops playback).
//
// Sound (PlaybackPlan): a clip that begins within 0.8 s gets its player at
// once with the gap as its delay; a later one 0.8 s before it begins. Each
// player has a stop timer at its clip's end and is dropped when it ends on
// its own. A reversed clip first has its span rendered backwards to a WAV.
// Every stop cancels the pending starts and stop timers, kills the players
// and raises a generation, so a WAV that arrives after it is not played; a
// start that comes due finds out whether playback still runs.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QObject>

#include "application/editing/editor_media_tools.h"
#include "application/preview/preview_audio_launcher.h"
#include "application/timing/timer_source.h"
#include "domain/editing/timeline_clip_list.h"

namespace orvella {

class EditorPlayback : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSeekRestartDelay{90};

    // What playback reads of the editor, at the moment it needs it.
    struct Timeline {
        std::function<const TimelineClipList&()> clips;
        std::function<double()> playheadSeconds;
    };

    EditorPlayback(TimerSource& timers, PreviewAudioLauncher& audio, EditorMediaTools& tools,
                   Timeline timeline, QObject* parent = nullptr);
    // Stops everything; nothing it started outlives it.
    ~EditorPlayback() override;

    bool isPlaying() const { return playing_; }
    // The running clock's ticks per second.
    double clockFrameRate() const { return frameRate_; }
    // Players running now.
    std::size_t runningPlayers() const { return players_.size(); }

    // Starts the clock and the sound at the current playhead.
    void play();
    // Stops the clock, a pending seek restart and all sound.
    void stop();
    // While playing: the sound stops, the clock continues from the current
    // playhead, and the sound comes back once no seek came for 90 ms.
    void seek();

signals:
    void ticked(double positionSeconds);

private:
    struct Player {
        std::unique_ptr<PreviewAudioProcess> process;
        std::unique_ptr<ScheduledTimer> stopTimer;
    };

    void startClock();
    void startAudio();
    void stopAudio();
    void startPlayer(const TimelineClipPtr& clip, double delaySeconds, double t0);
    void launch(const PreviewAudioRequest& request, TimerSource::TimePoint stopAt);

    TimerSource& timers_;
    PreviewAudioLauncher& audio_;
    EditorMediaTools& tools_;
    Timeline timeline_;

    bool playing_ = false;
    double frameRate_ = 30;
    TimerSource::TimePoint clockStart_{};
    double clockBase_ = 0;
    std::unique_ptr<ScheduledTimer> clockTimer_;
    std::unique_ptr<ScheduledTimer> seekTimer_;

    std::uint64_t audioGeneration_ = 0;
    std::uint64_t nextPlayer_ = 0;
    std::vector<std::unique_ptr<ScheduledTimer>> pendingStarts_;
    std::map<std::uint64_t, Player> players_;
};

}  // namespace orvella
