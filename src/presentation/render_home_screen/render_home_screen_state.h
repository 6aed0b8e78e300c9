#pragma once

// The project workspace's state: which workflow is in view, the whole Auto
// Render workflow (fields, settings, edit presets, the batch render) and the
// workspace's steps of the guided tour. The Custom Editor keeps its own
// state; it reaches this one only through the tour notifications.
//
// Entry points and what they guarantee:
//   open                loads the edit presets ("Could not load edit presets: ").
//   setSourcePath ...   typed text; a changed "Selected video" suggests an
//                       output "<name>_shorts.mp4" beside it unless the user
//                       typed an output of their own (one that is neither
//                       empty nor the last suggestion).
//   chooseSourceVideo   asks the picker for videos; addSources queues them
//                       (also what a drop does): new paths only, in order.
//   settings            each replaces the render preset with a changed copy.
//   copy/paste/save/apply/delete  edit presets; saving asks for a name
//                       through the PresetNamePrompt, then stores the whole
//                       list; a failed store changes nothing.
//   render              plans the batch with ShortsBatch (a refused plan
//                       says why in the status line and starts nothing) and
//                       runs it as a ShortsBatchRender; the end sends a
//                       desktop notification (not after a cancel), shows a
//                       notice and, when all is done, asks for the result.
//   cancelRender        stops the batch at once: its run is cancelled (the
//                       partial file goes), "Render canceled.", no notification.
// Actions marked idle do nothing while a batch renders. Every change emits
// changed(). renderGeneration grows at every start and cancel; an event of
// an older batch is dropped.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include "application/export/create_shorts_export.h"
#include "application/library/edit_preset_library.h"
#include "application/platform/desktop_notifications.h"
#include "application/platform/file_picker.h"
#include "application/shorts/color_style.h"
#include "application/shorts/output_resolution.h"
#include "application/shorts/shorts_batch.h"
#include "domain/common/id_source.h"
#include "presentation/render_home_screen/project_workspace_request.h"

namespace orvella {

class ShortsBatchRender;

enum class WorkspaceMode { automatic, manual };

// Asks the user for a preset name, prefilled with `suggestion`; nothing when
// they cancelled.
using PresetNamePrompt = std::function<QFuture<std::optional<QString>>(const QString& suggestion)>;

// What the workspace reaches outside itself. All must outlive the state.
struct WorkspaceServices {
    FilePicker& filePicker;
    EditPresetLibrary& editPresets;
    const CreateShortsExport& shortsExport;
    DesktopNotifications& notifications;
    IdSource& ids;
};

class RenderHomeScreenState : public QObject {
    Q_OBJECT

public:
    enum class TrimField { start, end };
    // How a queued source stands in the batch that runs or ran last.
    enum class QueueMark { none, rendering, rendered };

    // Tour steps 0-9 of the workspace, shown to the user as steps 4-13 of 13.
    static constexpr int kTourStepCount = 10;
    static constexpr int kTourStepOffset = 4;
    static constexpr int kTourTotalSteps = 13;

    RenderHomeScreenState(ProjectWorkspaceRequest request, WorkspaceServices services,
                          QObject* parent = nullptr);
    // Stops a running batch at once.
    ~RenderHomeScreenState() override;

    void open();

    // The frame.
    const ProjectWorkspaceRequest& request() const { return request_; }
    const QString& projectName() const { return request_.projectName; }
    WorkspaceMode workspaceMode() const { return mode_; }
    // The line beside the switcher for the workflow in view.
    static QString description(WorkspaceMode mode);
    void setWorkspaceMode(WorkspaceMode mode);
    // "Back to studio".
    void close();

    // The Auto Render fields, as typed (the one copy of them).
    const ShortsBatchFields& fields() const { return fields_; }
    const RenderPreset& renderPreset() const { return fields_.renderPreset; }
    OutputResolution outputResolution() const { return outputResolution_; }
    ColorStyle colorStyle() const { return colorStyle_; }
    const std::vector<AutoEditPreset>& editPresets() const { return editPresets_; }
    const std::optional<AutoEditPreset>& copiedEdits() const { return copiedEdits_; }
    const std::optional<std::string>& lastSuggestedOutputPath() const { return lastSuggested_; }
    const std::optional<std::string>& lastRenderedPath() const { return lastRenderedPath_; }
    bool isRendering() const { return rendering_; }
    bool cancelRequested() const { return cancelRequested_; }
    int renderGeneration() const { return renderGeneration_; }
    std::optional<double> renderProgress() const { return renderProgress_; }
    const QString& statusMessage() const { return statusMessage_; }
    QueueMark queueMark(const std::string& queuedPath) const;
    // Enables the render button: idle, a source, and an output when there is
    // exactly one source.
    bool canRender() const;

    // Typed text.
    void setSourcePath(const QString& text);
    void setOutputPath(const QString& text);
    void setAudioPath(const QString& text);
    void setTrimText(TrimField field, const QString& text);

    // Sources and audio (idle only).
    void chooseSourceVideo();
    void addSources(const QStringList& paths);
    void removeQueuedSource(const std::string& path);
    void clearSourceQueue();
    void chooseAudio();
    void clearAudio();

    // Settings.
    void setResolution(OutputResolution resolution);
    void setColorStyle(ColorStyle style);
    void setSharpness(double value);
    void setPanningBlur(double value);
    void setMotionBlur(bool on);
    void setMotionInterpolation(bool on);
    void setInterpolationQuality(InterpolationQuality quality);
    void setSourceAudioVolume(double value);
    void setOverlayAudioVolume(double value);
    // The foreground band as a fraction of the canvas height (the preview's handle).
    void setForegroundFrame(double fraction);
    // Rewrites the field in m:ss form when it reads as a time.
    void normalizeTrimTimecode(TrimField field);

    // Edits and presets.
    void setPresetNamePrompt(PresetNamePrompt prompt) { presetNamePrompt_ = std::move(prompt); }
    void copyCurrentEdits();
    void pasteCopiedEdits();
    void saveEditPreset();
    void applyEditPreset(const AutoEditPreset& preset);
    void deleteEditPreset(const std::string& id);

    void render();
    void cancelRender();

    // The guided tour.
    bool guidedTourActive() const { return guidedTourActive_; }
    int tourStep() const { return tourStep_; }
    bool tourTextAdded() const { return tourTextAdded_; }
    // The coach card's main button for the current step.
    void advanceGuidedTour();
    // "Skip tour", "Finish hands-on tour": ends the tour and reports it as
    // completed; the future ends when that was attempted.
    QFuture<void> finishGuidedTour();

public slots:
    // What the embedded Custom Editor tells the tour.
    void editorVideoAdded();
    void editorTextAdded();
    void editorTextContentChanged();
    void editorExportStarted();

signals:
    void changed();
    void closeRequested();
    // A short on-screen message at the end of a batch.
    void noticeShown(const QString& message);
    // Everything rendered: bring the result into view.
    void resultRevealRequested();
    // The tour moved to `step` (changed() follows).
    void tourStepChanged(int step);

private:
    bool suggestOutputPath();
    void setSourcePathText(std::string text);
    void setStatus(QString message, bool keepProgress = false);
    AutoEditPreset currentEditPreset(const std::string& name) const;
    void storePresets(std::vector<AutoEditPreset> presets, QString success, QString failurePrefix);
    void takeBatchEvent(int generation, const RenderProgress& event);
    void endBatch(const RenderProgress& event);
    void retireBatch();
    void setGuidedTourStep(int step);
    void advanceTour(int from, int to);

    ProjectWorkspaceRequest request_;
    WorkspaceServices services_;
    WorkspaceMode mode_;

    ShortsBatchFields fields_;
    OutputResolution outputResolution_ = OutputResolution::vertical;
    ColorStyle colorStyle_ = ColorStyle::vibrant;
    std::vector<AutoEditPreset> editPresets_;
    std::optional<AutoEditPreset> copiedEdits_;
    std::optional<std::string> lastSuggested_;
    std::optional<std::string> lastRenderedPath_;
    PresetNamePrompt presetNamePrompt_;

    bool rendering_ = false;
    bool cancelRequested_ = false;
    int renderGeneration_ = 0;
    std::optional<double> renderProgress_;
    QString statusMessage_ = QStringLiteral("Ready");
    ShortsBatchRender* batch_ = nullptr;  // a child; retired batches end on their own
    // The sources of the batch that runs or ran last, and how many are done.
    std::vector<std::string> batchSources_;
    int batchDone_ = 0;

    bool guidedTourActive_;
    int tourStep_ = 0;
    bool tourTextAdded_ = false;
};

}  // namespace orvella
