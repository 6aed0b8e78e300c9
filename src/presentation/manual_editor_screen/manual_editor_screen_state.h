#pragma once

// The Custom Timeline editor without its widgets: the clips, the selection,
// the playhead, the canvas, the history, playback with its preview sound,
// importing, project files and export. The panels draw what it holds and call
// its operations; they decide nothing themselves.
//
// Drawing. Everything a panel shows is a const accessor. `changed()` follows
// every operation that changed anything (playback ticks included); a refused
// operation changes nothing, emits nothing and records no history. Every
// operation that can be refused returns whether it applied (false: refused);
// those that only start a dialog or a job (adding media, opening, saving,
// exporting) say so later through the state. Clip pointers and references
// from accessors are valid until the next operation.
//
// Editing the timeline. All clip edits go through updateClip (inspectors with
// the edited clip; moves and trims with a change), which applies the lock
// rule (a locked clip accepts only being unlocked), brings the clip into its
// ranges (normalizeClip), records history, keeps the playhead on the timeline
// and raises previewRevision. An edit that leaves the clip as it was (after
// normalising) is refused. Moves snap to 0, the playhead and the ends of
// clips of the same kind within 0.35 s, and are kept off the clips of their
// track; trimming an end ripples the clips that followed it on its track.
// Refused silently: edits of locked clips (moves, trims, inspector edits,
// splits, duplicates), splits within 0.1 s of either end, drops without a
// target, operations on ids that do not exist, selecting a missing clip,
// undo and redo with nothing to restore, and setting the canvas, "Blur BG",
// the view or the output path to what it already is. The trim limits are
// ClipTrim's (domain/editing/clip_trim.h).
//
// History. Recording takes the whole project (buildProject) as it was before
// the change: clips are shared records, so an entry costs one list. At most
// 80 entries; any new change empties the redo list. Recorded: adding clips
// (after the dialog), adding text, every applied updateClip (so every move,
// trim and inspector edit), drops, deleting, splitting, duplicating, opening a
// project, canvas and "Blur BG" changes (only when the value differs). Not
// recorded: selection, playhead, view, playback, probe and thumbnail results,
// restoring the linked project, saving. A pointer drag reports many movements;
// the panels wrap it in beginGesture/endGesture and the whole drag is then one
// entry (without them every movement is one, and a two-second drag alone
// would fill the 80). undo/redo stop playback and restore the entry with
// "Undo applied." / "Redo applied.": clips, output path, canvas and "Blur BG";
// the selection stays when its clip exists, else the last clip is selected.
//
// Exporting. While an export runs (isExporting): addClip, addTextClip,
// saveProject, openProject, undo, redo, the canvas, view, "Blur BG" and output
// path changes do nothing, and exportTimeline only starts when canExport.
// Timeline edits stay possible; the export works on its own project copy.
// Progress events set exportProgress and the status line; a completed export
// raises the desktop notification "Export complete" and `publishOffered`
// (the screen shows the snack bar: kPublishOfferText, kPublishOfferAction,
// kPublishOfferDuration); a failed one raises "Export failed".
//
// Playback (EditorPlayback). togglePreviewPlayback starts at the playhead
// (from 0 when it is within 0.05 s of the end) and stops; the clock stops by
// itself at the timeline's end with the playhead back at 0. setPlayhead while
// playing re-bases the clock and restarts the sound 90 ms after the last
// call. Every other operation that moves the playhead leaves the clock alone,
// so the next tick puts the playhead back on the clock. Stopped by: the
// toggle, the end, undo, redo, opening a project, switching to the edit
// view, setActive(false), and destroying the state.
//
// Asynchronous work (dialogs, probes, thumbnails, reversed sound, the
// linked-project callback, export events) continues only while the state
// exists and looks its clip up again by id: a clip deleted meanwhile is
// skipped, one edited meanwhile gets the result on its current values.
// Probe and thumbnail results change the clip without history and without
// raising previewRevision.
//
// Keyboard. The state has no keys of its own: the screen's key map
// (editor_key_map.h) turns presses into these operations.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>
#include <QString>

#include "domain/editing/editor_history.h"
#include "domain/editing/manual_canvas_preset.h"
#include "domain/editing/manual_edit_project.h"
#include "domain/editing/timeline_clip_list.h"
#include "presentation/manual_editor_screen/manual_editor_services.h"
#include "presentation/shared/screen_callbacks.h"

namespace orvella {

class EditorPlayback;
class RenderRun;
struct RenderProgress;

enum class EditorView {
    edit,     // the full editing workspace
    preview,  // a large preview with the playback controls only
};

class ManualEditorScreenState : public QObject {
    Q_OBJECT

public:
    using ClipChange = std::function<TimelineClip(const TimelineClip&)>;

    static constexpr double kProvisionalVideoSeconds = 8;
    static constexpr double kProvisionalAudioSeconds = 12;
    static constexpr const char* kReadyMessage = "Manual editor ready.";
    static constexpr const char* kPublishOfferText = "Export complete.";
    static constexpr const char* kPublishOfferAction = "Preview & publish";
    static constexpr std::chrono::milliseconds kPublishOfferDuration{8000};

    // `onProjectFileSaved` is told every saved file's path (the project's
    // library entry keeps it); without one a save says the link failed.
    explicit ManualEditorScreenState(ManualEditorServices services,
                                     ProjectFileSaved onProjectFileSaved = {},
                                     QObject* parent = nullptr);
    // Closing the editor: cancels a running export, stops playback and sound.
    ~ManualEditorScreenState() override;

    const ManualEditorServices& services() const { return services_; }

    // --- What the panels draw -------------------------------------------

    const TimelineClipList& clips() const { return clips_; }
    const std::optional<std::string>& selectedClipId() const { return selectedClipId_; }
    // The first clip with the selected id; null when none is selected.
    const TimelineClip* selectedClip() const;
    // The first clip with `id`; null when there is none.
    const TimelineClip* clipById(std::string_view id) const;
    double playheadSeconds() const { return playheadSeconds_; }
    // Raised whenever the previews should fetch a fresh picture: playhead
    // moves by setPlayhead, applied edits, drops, restores.
    std::int64_t previewRevision() const { return previewRevision_; }
    ManualCanvasPreset canvasPreset() const { return canvasPreset_; }
    EditorView view() const { return view_; }
    bool blurredBackgroundEnabled() const { return blurredBackgroundEnabled_; }
    // The "Output mp4 path" field, as typed.
    const QString& outputPathField() const { return outputPathField_; }
    const QString& statusMessage() const { return statusMessage_; }
    // 0-1 while known; none hides the bar once no export runs.
    std::optional<double> exportProgress() const { return exportProgress_; }
    bool isExporting() const { return isExporting_; }
    bool isPlaying() const;
    // The playback clock's ticks per second while playing.
    double playbackFrameRate() const;
    bool isActive() const { return isActive_; }
    const EditorHistory& history() const { return history_; }

    // At least 10 s and 2 s beyond the last clip's end.
    double timelineDuration() const;
    bool canUndo() const;
    bool canRedo() const;
    // Not exporting, an output path, and an enabled video clip.
    bool canExport() const;
    // "Save project": not exporting and at least one clip.
    bool canSave() const;
    // The playhead lies inside the clip by more than 0.1 s on both sides.
    bool canSplitClip(const TimelineClip& clip) const;
    // The project as saved, exported and kept in history: the canvas, 60 fps,
    // background 101418, "Blur BG", the clips, the cleaned output path.
    ManualEditProject buildProject() const;

    // The title the publish sheet suggests for an exported file: its name
    // without the extension.
    static QString suggestedTitle(const QString& outputPath);
    // Where the first video's export goes by default: beside the source,
    // named after it with "_manual_edit.mp4" (D:\clips\beach.mov gives
    // D:\clips\beach_manual_edit.mp4).
    static QString suggestedOutputPath(const QString& sourcePath);

    // --- Timeline operations --------------------------------------------

    // The one path of every edit of one clip; true when it was applied.
    bool updateClip(const std::string& id, const ClipChange& change);
    // An inspector's edited clip, matched by its id.
    bool updateClip(const TimelineClip& edited);
    bool moveClipOnTimeline(const std::string& id, double deltaSeconds);
    // Moves the in-point and the start together (ClipTrim::start); no ripple.
    bool trimClipStartOnTimeline(const std::string& id, double deltaSeconds);
    // Moves the out-point (ClipTrim::end), then ripples the clips that
    // followed the old end.
    bool trimClipEndOnTimeline(const std::string& id, double deltaSeconds);
    // (dx, dy) in half-canvas units: a drag across the whole preview is 2.
    // Text moves its position in output pixels, other clips their transform.
    bool moveClipOnCanvas(const std::string& id, double dx, double dy);
    bool splitClip(const std::string& id);
    bool duplicateClip(const std::string& id);
    // Removes every clip with `id` (locked ones too: the timeline offers
    // "Delete" only for unlocked clips) and selects the last clip left.
    bool deleteClip(const std::string& id);
    // Selects; moves the playhead to the clip's start when it lies outside.
    // Refused only for a missing clip.
    bool selectClip(const std::string& id);
    // Never refused: the playhead is kept on the timeline.
    void setPlayhead(double seconds);
    // A copy of the bin clip with a new id on `trackIndex` (0-5) at `seconds`
    // (snapped); refused when the clip's kind is not the track's.
    bool dropMediaClipOnTimeline(const TimelineClip& binClip, TimelineClipType trackType,
                                 int trackIndex, double seconds);
    // The transition goes to the unlocked video clip on the track starting
    // nearest `seconds` (never one at 0), which moves to abut its predecessor
    // when that ends within 0.5 s. With `sourceClipId` (a chip dragged off a
    // clip) that clip's transition becomes a cut.
    bool dropTransitionOnTimeline(TimelineTransition transition, int trackIndex, double seconds,
                                  const std::optional<std::string>& sourceClipId = std::nullopt);
    bool undo();
    bool redo();
    void beginGesture();
    void endGesture();
    bool setCanvasPreset(ManualCanvasPreset preset);
    bool setBlurredBackgroundEnabled(bool enabled);
    // Switching to the edit view stops playback.
    bool setView(EditorView view);
    bool setOutputPathField(const QString& text);
    // Whether the editor is the visible workspace (it starts hidden: the
    // hosting workspace says when it shows). Becoming hidden stops playback.
    void setActive(bool active);

    // --- Playback ---------------------------------------------------------

    void togglePreviewPlayback();
    void stopPreviewPlayback(bool resetToStart = false);

    // --- Media, project files, export -------------------------------------

    // "Add video" / "Add audio": a video goes after the last video on the
    // topmost video track (8 s until probed), audio at the playhead (12 s).
    void addClip(TimelineClipType type);
    // "Your text" for 5 s at the playhead on the topmost text track.
    bool addTextClip();
    void saveProject();
    void openProject();
    // The project file of the library entry, when the editor opens.
    void openLinkedProject(const QString& path);
    void exportTimeline();
    void cancelExport();

signals:
    void changed();
    // A finished export's file, for the publish offer.
    void publishOffered(const QString& outputPath);
    // The guided tour's cues.
    void videoClipAdded();
    void textClipAdded();
    void textContentEdited();
    void exportStarted();

private:
    std::optional<std::size_t> indexOf(std::string_view id) const;
    TimelineClip normalized(const TimelineClip& clip) const;
    void recordHistory();
    void restoreProject(const ManualEditProject& project, const QString& message);
    void clampPlayhead();
    // Sets the status line and hides the export bar.
    void report(const QString& message);
    void appendAndSelect(TimelineClip clip);
    void onClockTick(double positionSeconds);

    void addPickedClip(TimelineClipType type, const QString& picked);
    void probeMediaMetadata(const TimelineClip& clip);
    void generateThumbnail(const TimelineClip& clip);
    void finishSave(const QString& picked);
    void onExportProgress(const RenderProgress& event);
    void discardExportRun();

    ManualEditorServices services_;
    ProjectFileSaved onProjectFileSaved_;

    TimelineClipList clips_;
    std::optional<std::string> selectedClipId_;
    double playheadSeconds_ = 0;
    std::int64_t previewRevision_ = 0;
    ManualCanvasPreset canvasPreset_ = ManualCanvasPreset::vertical;
    EditorView view_ = EditorView::edit;
    bool blurredBackgroundEnabled_ = true;
    QString outputPathField_;
    QString statusMessage_;
    std::optional<double> exportProgress_;
    bool isExporting_ = false;
    bool isActive_ = false;
    EditorHistory history_;

    std::unique_ptr<RenderRun> exportRun_;
    std::unique_ptr<EditorPlayback> playback_;
};

}  // namespace orvella
