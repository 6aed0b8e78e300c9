/*
 * Runs a clock that reports positions and, beside it, a set of sound players. Each audible clip
 * passes from startAudio through startPlayer to launch, for some with a timed wait or an
 * asynchronous render in between. Because those steps resume later, they check again whether
 * playback, clip and generation still hold. The playhead is only read here, never written;
 * listeners learn of new positions through ticked.
 */
#include "presentation/manual_editor_screen/editor_playback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "application/async/when_finished.h"
#include "domain/preview/playback_plan.h"

namespace orvella {
namespace {

using std::chrono::microseconds;

microseconds secondsToMicros(double seconds) {
    return microseconds(std::llround(seconds * 1'000'000));
}

}  // namespace

EditorPlayback::EditorPlayback(TimerSource& timers, PreviewAudioLauncher& audio,
                               EditorMediaTools& tools, Timeline timeline, QObject* parent)
    : QObject(parent),
      timers_(timers),
      audio_(audio),
      tools_(tools),
      timeline_(std::move(timeline)) {}

EditorPlayback::~EditorPlayback() {
    stop();
}

void EditorPlayback::play() {
    // Set before the sound starts, because startPlayer returns at once while this is false.
    playing_ = true;
    startClock();
    startAudio();
}

void EditorPlayback::stop() {
    clockTimer_.reset();
    seekTimer_.reset();
    stopAudio();
    playing_ = false;
}

void EditorPlayback::seek() {
    if (!playing_) {
        return;
    }
    seekTimer_.reset();
    stopAudio();
    // Takes the playhead as its new base, so the playhead must already have moved when seek() is
    // called.
    startClock();
    // Each seek replaces the timer and so restarts the wait: seeks at 0, 50 and 100 ms bring the
    // sound back once, at 190 ms.
    seekTimer_ = timers_.once(kSeekRestartDelay, [this] {
        if (playing_) {
            startAudio();
        }
    });
}

void EditorPlayback::startClock() {
    clockTimer_.reset();
    clockStart_ = timers_.now();
    clockBase_ = timeline_.playheadSeconds();
    frameRate_ = PlaybackPlan::clockFrameRate(timeline_.clips(), clockBase_);
    // A rate of 30 gives a period of 33333 microseconds. The rate must be above zero.
    const microseconds period(std::llround(1'000'000 / frameRate_));
    clockTimer_ = timers_.repeat(period, [this] {
        const auto elapsed =
            std::chrono::duration_cast<microseconds>(timers_.now() - clockStart_).count();
        emit ticked(clockBase_ + static_cast<double>(elapsed) / 1'000'000);
    });
}

void EditorPlayback::startAudio() {
    stopAudio();
    const double t0 = timeline_.playheadSeconds();
    const TimelineClipList& clips = timeline_.clips();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Held as a shared pointer, so a delayed start can keep using the clip after the list has
        // changed.
        const TimelineClipPtr& clip = clips.shared(i);
        if (!PlaybackPlan::sounds(*clip, t0)) {
            continue;
        }
        const PreviewAudioCue cue = PlaybackPlan::cue(*clip, t0);
        if (cue.waitSeconds > 0) {
            // t0 travels along because wait, delay and span are all worked out from the playhead
            // at this moment, not from where it stands when the timer fires.
            pendingStarts_.push_back(timers_.once(
                std::chrono::milliseconds(std::llround(cue.waitSeconds * 1000)),
                [this, clip, delay = cue.delaySeconds, t0] { startPlayer(clip, delay, t0); }));
        } else {
            startPlayer(clip, cue.delaySeconds, t0);
        }
    }
}

void EditorPlayback::stopAudio() {
    ++audioGeneration_;
    // Starts that have already fired leave their handles in the list, and this is where those go
    // too.
    pendingStarts_.clear();
    players_.clear();
}

void EditorPlayback::startPlayer(const TimelineClipPtr& clip, double delaySeconds, double t0) {
    if (!playing_) {
        return;
    }
    // A clip deleted since playback started stays silent; one edited since
    // plays as it was when its start was planned, which its delay fits.
    const TimelineClipList& clips = timeline_.clips();
    if (std::none_of(clips.begin(), clips.end(),
                     [&](const TimelineClip& c) { return c.id == clip->id; })) {
        return;
    }
    const auto span = PlaybackPlan::span(*clip, t0);
    if (!span) {
        return;
    }
    // An absolute time, so whatever a render or launch takes comes off the player's life. With 4 s
    // remaining and a delay of 0.8 s the stop lies 4.8 s ahead; after a render of 1 s the stop
    // timer gets 3.8 s.
    const auto stopAt = timers_.now() + secondsToMicros(span->remainingSeconds + delaySeconds);
    const QString path = QString::fromStdString(clip->path);
    if (!span->reversed) {
        launch({.path = path,
                .sourceStartSeconds = span->sourceStartSeconds,
                .lengthSeconds = span->lengthSeconds,
                .speed = span->speed,
                .delaySeconds = delaySeconds,
                .volumePercent = span->volumePercent},
               stopAt);
        return;
    }
    const auto wav = tools_.reversedAudio({.clipId = QString::fromStdString(clip->id),
                                           .mediaPath = path,
                                           .sourceStartSeconds = span->sourceStartSeconds,
                                           .lengthSeconds = span->lengthSeconds,
                                           .speed = span->speed});
    // The file may arrive after a stop and a new play, when playing_ is true again; only the
    // generation tells the two runs apart.
    whenFinished(wav, this,
                 [this, generation = audioGeneration_, delaySeconds, stopAt,
                  volume = span->volumePercent](const QString& file) {
                     if (generation != audioGeneration_ || !playing_ || file.isEmpty()) {
                         return;
                     }
                     // The tempo is in the file already.
                     launch({.path = file, .delaySeconds = delaySeconds, .volumePercent = volume},
                            stopAt);
                 });
}

void EditorPlayback::launch(const PreviewAudioRequest& request, TimerSource::TimePoint stopAt) {
    std::unique_ptr<PreviewAudioProcess> process = audio_.start(request);
    // Without a process this clip stays silent while the clock and the other players carry on.
    if (!process) {
        return;
    }
    const auto left = std::chrono::duration_cast<microseconds>(stopAt - timers_.now());
    if (left < microseconds(1)) {
        return;  // its clip is over already; the handle stops it
    }
    // Callbacks hold this number rather than a pointer. Numbers are not reused, so a late callback
    // finds no entry instead of another clip's player.
    const std::uint64_t id = nextPlayer_++;
    PreviewAudioProcess* raw = process.get();
    connect(raw, &PreviewAudioProcess::ended, this, [this, id] {
        const auto it = players_.find(id);
        if (it != players_.end()) {
            // Deleted later: this runs inside the process's own signal.
            it->second.process.release()->deleteLater();
            // Takes the stop timer along, so it cannot fire for a player that has ended.
            players_.erase(it);
        }
    });
    Player& player = players_[id];
    player.process = std::move(process);
    player.stopTimer = timers_.once(left, [this, id] { players_.erase(id); });
}

}  // namespace orvella
