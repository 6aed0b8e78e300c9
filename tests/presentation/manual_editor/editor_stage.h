#pragma once

// What an editor state test builds ManualEditorScreenState with: a frozen
// clock for ids, timers moved by hand, a scripted file picker, a probe and
// media tools answered by the test, recorded notifications, a scripted
// export, a real project store in a temporary folder, and stand-in ffplay
// players (a real child process per player, its arguments and start time on
// the timers' clock recorded).

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QPointer>
#include <QProcess>
#include <QPromise>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/async/ready_future.h"
#include "application/export/create_manual_timeline_export.h"
#include "application/system/environment.h"
#include "domain/common/id_source.h"
#include "infrastructure/ffmpeg/ffmpeg_preview_audio_launcher.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/preview/preview_fakes.h"
#include "support/editor_test_clips.h"
#include "support/platform_fakes.h"
#include "support/wait_until.h"
#include "testing/fixed_environment.h"
#include "testing/manual_clock.h"
#include "testing/manual_timer_source.h"
#include "testing/scripted_timeline_processor.h"

namespace orvella::test {

class FakeMediaProbe final : public MediaProbe {
public:
    QFuture<Result<MediaMetadata>> probe(const QString& path) override {
        paths.push_back(path);
        return answers.emplace_back().future();
    }
    QStringList paths;
    std::deque<Pending<Result<MediaMetadata>>> answers;
};

class FakeMediaTools final : public EditorMediaTools {
public:
    QFuture<QString> thumbnail(const QString& clipId, const QString& mediaPath) override {
        thumbnails.push_back({clipId, mediaPath});
        return thumbnailAnswers.emplace_back().future();
    }
    QFuture<QString> reversedAudio(const ReversedAudioRequest& request) override {
        reversed.push_back(request);
        return reversedAnswers.emplace_back().future();
    }
    std::vector<std::pair<QString, QString>> thumbnails;
    std::deque<Pending<QString>> thumbnailAnswers;
    std::vector<ReversedAudioRequest> reversed;
    std::deque<Pending<QString>> reversedAnswers;
};

// Starts a harmless stand-in for each ffplay and records what the studio
// asked for and when (on the editor's timers).
class StandInPlayers final : public ProcessLauncher {
public:
    struct Start {
        QStringList arguments;
        TimerSource::TimePoint at;
        QPointer<QProcess> process;

        bool running() const { return process && process->state() != QProcess::NotRunning; }
        // The value after `option`, or empty.
        QString option(const QString& option) const {
            const qsizetype i = arguments.indexOf(option);
            return i >= 0 && i + 1 < arguments.size() ? arguments[i + 1] : QString();
        }
    };

    explicit StandInPlayers(const TimerSource& timers) : timers_(timers) {}

    void stop(QProcess* process, std::function<void()> afterEnd = {}) override {
        real_.stop(process, std::move(afterEnd));
    }

    int running() const {
        int n = 0;
        for (const auto& start : starts) {
            n += start.running() ? 1 : 0;
        }
        return n;
    }

    // True once `count` stand-ins run: a killed one is gone when the loop
    // has reaped it.
    bool settleAt(int count) const {
        return waitUntil([&] { return running() == count; }, 5000);
    }

    QStringList programs;
    std::vector<Start> starts;
    bool exitAtOnce = false;

protected:
    QProcess* launch(const QString& program, const QStringList& arguments, QObject* parent,
                     const ChildSetup& setup) override {
        programs.push_back(program);
        QProcess* process =
            real_.start(QStringLiteral("sleep"),
                        {exitAtOnce ? QStringLiteral("0") : QStringLiteral("60")}, parent, setup);
        starts.push_back({arguments, timers_.now(), process});
        return process;
    }

private:
    const TimerSource& timers_;
    QtProcessLauncher real_;
};

// 14 March 2026, 10:00 UTC.
inline const std::chrono::system_clock::time_point kEditorNow{std::chrono::seconds(1'773'482'400)};

struct EditorStage {
    QTemporaryDir folder;
    ManualClock clock{kEditorNow};
    IdSource ids{clock};
    ManualTimerSource timers;
    ScriptedFilePicker picker;
    FakeMediaProbe probe;
    FakeMediaTools tools;
    RecordingNotifications notifications;
    ScriptedTimelineProcessor processor;
    CreateManualTimelineExport timelineExport{processor};
    ProjectStore store;
    FixedEnvironment environment{{}, QString()};
    StandInPlayers players{timers};
    FfmpegPreviewAudioLauncher audio{players, FfmpegExecutables(environment)};
    FakeFrameStreamLauncher streams;
    FakeStillFrameCache stills;
    FakeRenderedClipMedia rendered;
    FakeFrameDecoder decoder;

    ManualEditorServices services() {
        return {.filePicker = picker,
                .projectStore = store,
                .mediaProbe = probe,
                .mediaTools = tools,
                .timelineExport = timelineExport,
                .notifications = notifications,
                .ids = ids,
                .timers = timers,
                .previewAudio = audio,
                .preview = {streams, stills, rendered, timers, decoder}};
    }

    QString path(const QString& name) const { return folder.filePath(name); }
};

// The editor opened on a project holding `clips` (restored as a linked
// project, so without history).
inline void openWith(EditorStage& stage, ManualEditorScreenState& state, TimelineClipList clips,
                     ManualCanvasPreset canvas = ManualCanvasPreset::vertical) {
    ManualEditProject project;
    project.clips = std::move(clips);
    project.width = ManualCanvasPresetDetails::of(canvas).width;
    project.height = ManualCanvasPresetDetails::of(canvas).height;
    const auto saved = stage.store.save(project, stage.path(QStringLiteral("linked.orvproj")));
    ASSERT_TRUE(saved) << saved.message();
    state.openLinkedProject(*saved);
    ASSERT_EQ(state.statusMessage(), QStringLiteral("Saved timeline restored."));
}

}  // namespace orvella::test
