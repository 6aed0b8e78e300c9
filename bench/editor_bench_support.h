/*
 * Puts a list of clips on disk as a project and opens that project in the editor state, so a
 * benchmark starts from a loaded timeline. EditorBench owns everything the state needs. The
 * pickers answer at once with a default reply and notifications finish at once, so no call through
 * them waits for a user or the desktop.
 */
#pragma once

// The editor benchmarks' editor: the real state on the studio's own tools,
// none of which runs (no dialog, no probe, no playback), opened on a given
// timeline.

#include <QTemporaryDir>

#include "app/studio_editor_services.h"
#include "application/async/ready_future.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"

namespace orvella {

class NoDialogs final : public FilePicker {
public:
    QFuture<FilePickerReply> pickVideo() override { return readyFuture(FilePickerReply{}); }
    QFuture<FilePickerReply> pickVideos() override { return readyFuture(FilePickerReply{}); }
    QFuture<FilePickerReply> pickAudio() override { return readyFuture(FilePickerReply{}); }
    QFuture<FilePickerReply> pickProject() override { return readyFuture(FilePickerReply{}); }
    QFuture<FilePickerReply> saveProject() override { return readyFuture(FilePickerReply{}); }
};

class NoNotifications final : public DesktopNotifications {
public:
    QFuture<void> show(const QString&, const QString&) override { return readyFuture(); }
};

struct EditorBench {
    explicit EditorBench(TimelineClipList clips) {
        ManualEditProject project;
        project.clips = std::move(clips);
        const auto saved = ProjectStore().save(project, folder.filePath("bench"));
        if (saved) {
            state.openLinkedProject(*saved);
        }
    }

    // The order of these members matters: they are built top to bottom and destroyed in reverse.
    // Later ones take references to earlier ones, so state comes last and goes first.
    QTemporaryDir folder;
    ProcessEnvironment environment;
    SystemClock clock;
    IdSource ids{clock};
    QtTimerSource timers;
    NoDialogs dialogs;
    NoNotifications notifications;
    QtProcessLauncher launcher;
    StudioPreview preview{environment, launcher};
    StudioEditorServices tools{dialogs, environment, ids, notifications, timers, preview};
    ManualEditorScreenState state{tools.services()};
};

}  // namespace orvella
