#pragma once

// The Auto Render workflow of the project workspace without its widgets: the
// fields as typed (one AutoRenderDraft), the edit presets and the batch render
// it owns. The controls draw what it holds and call its operations.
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
// changed(). The draft changes only through these operations.
//
// The batch. The workflow owns the batch that runs and retires it (retireJob)
// when it ends, when a new one starts, on cancelRender and when the workflow
// goes (destroying the workflow stops a running batch at once).
// renderGeneration grows at every start and cancel; an event of an older
// batch is dropped.
//
// The guided tour listens to four cues, each emitted after the action it
// names took effect and before changed(): sourcesQueued, canvasChosen,
// colorStyleChosen, renderStarted.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include "application/shorts/auto_render_draft.h"
#include "presentation/render_home_screen/workspace_services.h"

namespace orvella {

class ShortsBatchRender;
struct RenderProgress;

// Asks the user for a preset name, prefilled with `suggestion`; nothing when
// they cancelled.
using PresetNamePrompt = std::function<QFuture<std::optional<QString>>(const QString& suggestion)>;

class AutoRenderWorkflow : public QObject {
    Q_OBJECT

public:
    enum class TrimField { start, end };
    // How a queued source stands in the batch that runs or ran last.
    enum class QueueMark { none, rendering, rendered };

    explicit AutoRenderWorkflow(WorkspaceServices services, QObject* parent = nullptr);
    // Stops a running batch at once.
    ~AutoRenderWorkflow() override;

    void open();

    // --- What the controls draw -----------------------------------------

    // The fields and choices as typed (the one copy of them).
    const AutoRenderDraft& draft() const { return draft_; }
    const ShortsBatchFields& fields() const { return draft_.fields; }
    const RenderPreset& renderPreset() const { return draft_.fields.renderPreset; }
    OutputResolution outputResolution() const { return draft_.outputResolution; }
    ColorStyle colorStyle() const { return draft_.colorStyle; }
    const std::optional<std::string>& lastSuggestedOutputPath() const {
        return draft_.lastSuggestedOutputPath;
    }
    const std::vector<AutoEditPreset>& editPresets() const { return editPresets_; }
    const std::optional<AutoEditPreset>& copiedEdits() const { return copiedEdits_; }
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

    // --- Typed text -------------------------------------------------------

    void setSourcePath(const QString& text);
    void setOutputPath(const QString& text);
    void setAudioPath(const QString& text);
    void setTrimText(TrimField field, const QString& text);
    // Rewrites the field in m:ss form when it reads as a time.
    void normalizeTrimTimecode(TrimField field);

    // --- Sources and audio (idle only) ------------------------------------

    void chooseSourceVideo();
    void addSources(const QStringList& paths);
    void removeQueuedSource(const std::string& path);
    void clearSourceQueue();
    void chooseAudio();
    void clearAudio();

    // --- Settings ---------------------------------------------------------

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

    // --- Edits and presets (idle only) ------------------------------------

    void setPresetNamePrompt(PresetNamePrompt prompt) { presetNamePrompt_ = std::move(prompt); }
    void copyCurrentEdits();
    void pasteCopiedEdits();
    void saveEditPreset();
    void applyEditPreset(const AutoEditPreset& preset);
    void deleteEditPreset(const std::string& id);

    // --- The batch --------------------------------------------------------

    void render();
    void cancelRender();

signals:
    void changed();
    // A short on-screen message at the end of a batch.
    void noticeShown(const QString& message);
    // Everything rendered: bring the result into view.
    void resultRevealRequested();
    // The tour's cues.
    void sourcesQueued();
    void canvasChosen();
    void colorStyleChosen();
    void renderStarted();

private:
    bool suggestOutputPath();
    void setSourcePathText(std::string text);
    void setStatus(QString message, bool keepProgress = false);
    AutoEditPreset currentEditPreset(const std::string& name) const;
    void storePresets(std::vector<AutoEditPreset> presets, QString success, QString failurePrefix);
    void takeBatchEvent(int generation, const RenderProgress& event);
    void endBatch(const RenderProgress& event);

    WorkspaceServices services_;
    AutoRenderDraft draft_;
    std::vector<AutoEditPreset> editPresets_;
    std::optional<AutoEditPreset> copiedEdits_;
    std::optional<std::string> lastRenderedPath_;
    PresetNamePrompt presetNamePrompt_;

    bool rendering_ = false;
    bool cancelRequested_ = false;
    int renderGeneration_ = 0;
    std::optional<double> renderProgress_;
    QString statusMessage_ = QStringLiteral("Ready");
    std::unique_ptr<ShortsBatchRender> batch_;
    // The sources of the batch that runs or ran last, and how many are done.
    std::vector<std::string> batchSources_;
    int batchDone_ = 0;
};

}  // namespace orvella
