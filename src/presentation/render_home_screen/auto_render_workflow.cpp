/*
 * Keeps the editable draft of a render and runs it as a batch. Setters write into draft_ and emit
 * changed(), while file pickers, preset storage and the name prompt answer later through
 * whenFinished(). render() turns the draft into a plan, starts a ShortsBatchRender and follows its
 * signals until endBatch() or cancelRender() ends the run. renderGeneration_ ties those signals to
 * their run, so late ones from an earlier batch are ignored. rendering_ turns away calls that
 * change the queue or the presets, but the plain field setters do not check it.
 */
#include "presentation/render_home_screen/auto_render_workflow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "application/async/retire_job.h"
#include "application/async/when_finished.h"
#include "application/shorts/shorts_batch_render.h"
#include "domain/common/text.h"
#include "domain/rendering/trim_timecode.h"

namespace orvella {
namespace {

const QString kCanceled = QStringLiteral("Render canceled.");

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

AutoRenderWorkflow::AutoRenderWorkflow(WorkspaceServices services, QObject* parent)
    : QObject(parent), services_(services) {}

AutoRenderWorkflow::~AutoRenderWorkflow() = default;

// The presets arrive later. Until then, and also when loading fails, editPresets_ keeps what it
// holds.
void AutoRenderWorkflow::open() {
    whenFinished(services_.editPresets.load(), this,
                 [this](const Result<std::vector<AutoEditPreset>>& loaded) {
                     if (loaded) {
                         editPresets_ = *loaded;
                         emit changed();
                     } else {
                         setStatus(
                             QStringLiteral("Could not load edit presets: ") + qs(loaded.message()),
                             true);
                     }
                 });
}

// ---- fields and the output suggestion ----

AutoRenderWorkflow::QueueMark AutoRenderWorkflow::queueMark(const std::string& queuedPath) const {
    // batchSources_ holds paths as the plan's jobs carry them, so the queued text is cleaned
    // before the search. The first match decides, which gives equal paths the same mark.
    const std::string path = cleanPath(queuedPath);
    const auto found = std::find(batchSources_.begin(), batchSources_.end(), path);
    if (found == batchSources_.end()) {
        return QueueMark::none;
    }
    const auto index = static_cast<int>(found - batchSources_.begin());
    // batchDone_ is both the number of finished jobs and the index of the running one. With three
    // sources and batchDone_ at 1, index 0 is rendered, index 1 is rendering and index 2 has no
    // mark.
    if (index < batchDone_) {
        return QueueMark::rendered;
    }
    // Once the run has ended, the file that was in progress loses its mark, while finished ones
    // keep theirs until batchSources_ is cleared.
    return rendering_ && index == batchDone_ ? QueueMark::rendering : QueueMark::none;
}

bool AutoRenderWorkflow::canRender() const {
    if (rendering_) {
        return false;
    }
    const auto sources =
        ShortsBatch::renderSourcePaths(draft_.fields.sourceQueue, draft_.fields.sourcePath);
    // A single source needs an output path. With two or more the field may be blank, and with none
    // there is nothing to render.
    return !sources.empty() && (sources.size() != 1 || !isBlank(draft_.fields.outputPath));
}

bool AutoRenderWorkflow::suggestOutputPath() {
    const std::string source = cleanPath(draft_.fields.sourcePath);
    if (source.empty()) {
        return false;
    }
    std::string suggestion = ShortsBatch::suggestedOutputPath(source);
    const std::string output = cleanPath(draft_.fields.outputPath);
    // An output equal to the last suggestion, or an empty one, may be replaced. Before the first
    // suggestion lastSuggestedOutputPath holds no value and so differs from any text, which keeps
    // an output typed first.
    if (!output.empty() && output != draft_.lastSuggestedOutputPath) {
        return false;  // the user's own path
    }
    // Copied before the next line moves the string away. The record must equal the field, or the
    // next call would take the suggestion for the user's own path.
    draft_.lastSuggestedOutputPath = suggestion;
    draft_.fields.outputPath = std::move(suggestion);
    return true;
}

// Emits nothing, so callers have to announce the change. Equal text makes no new suggestion: when
// render() writes the same path back, an output that the user has emptied stays empty.
void AutoRenderWorkflow::setSourcePathText(std::string text) {
    if (text != draft_.fields.sourcePath) {
        draft_.fields.sourcePath = std::move(text);
        suggestOutputPath();
    }
}

void AutoRenderWorkflow::setSourcePath(const QString& text) {
    setSourcePathText(text.toStdString());
    emit changed();
}

void AutoRenderWorkflow::setOutputPath(const QString& text) {
    draft_.fields.outputPath = text.toStdString();
    emit changed();
}

void AutoRenderWorkflow::setAudioPath(const QString& text) {
    draft_.fields.audioPath = text.toStdString();
    emit changed();
}

void AutoRenderWorkflow::setTrimText(TrimField field, const QString& text) {
    (field == TrimField::start ? draft_.fields.trimStart : draft_.fields.trimEnd) =
        text.toStdString();
    emit changed();
}

// Changes to the draft must come before this call, since changed() makes views read it. Messages
// about presets and audio keep the progress, so the full bar of a finished render stays; a message
// about the queue drops it.
void AutoRenderWorkflow::setStatus(QString message, bool keepProgress) {
    statusMessage_ = std::move(message);
    if (!keepProgress) {
        renderProgress_.reset();
    }
    emit changed();
}

// ---- sources and audio ----

void AutoRenderWorkflow::chooseSourceVideo() {
    if (rendering_) {
        return;
    }
    // A render may start while the picker is open, so addSources() checks rendering_ again when
    // the answer comes. An answer without paths changes nothing.
    whenFinished(services_.filePicker.pickVideos(), this, [this](const FilePickerReply& reply) {
        if (reply.error) {
            setStatus(reply.error->messageOr(QStringLiteral("Could not open the video picker.")),
                      true);
            return;
        }
        addSources(reply.paths);
    });
}

void AutoRenderWorkflow::addSources(const QStringList& paths) {
    if (rendering_) {
        return;
    }
    std::vector<std::string> picked;
    for (const QString& path : paths) {
        if (std::string cleaned = cleanPath(path.toStdString()); !cleaned.empty()) {
            picked.push_back(std::move(cleaned));
        }
    }
    if (picked.empty()) {
        return;
    }
    const std::string output = cleanPath(draft_.fields.outputPath);
    // Decided before the draft takes the new files. An output that is empty or still the last
    // suggestion then follows the first picked file, and a path of the user's own stays.
    const bool followSuggestion = output.empty() || output == draft_.lastSuggestedOutputPath;
    draft_.fields.addSources(picked);
    if (followSuggestion) {
        draft_.lastSuggestedOutputPath = ShortsBatch::suggestedOutputPath(picked.front());
        draft_.fields.outputPath = *draft_.lastSuggestedOutputPath;
    }
    // The list belongs to the previous run. Emptying it takes the rendered marks off the changed
    // queue.
    batchSources_.clear();
    emit sourcesQueued();
    setStatus(picked.size() == 1 ? QStringLiteral("Video queued.")
                                 : QStringLiteral("%1 videos queued.").arg(picked.size()));
}

void AutoRenderWorkflow::removeQueuedSource(const std::string& path) {
    if (rendering_) {
        return;
    }
    // Removes each entry equal to `path`, so a file queued twice goes completely. The text is
    // compared as queued, without cleaning.
    std::erase(draft_.fields.sourceQueue, path);
    batchSources_.clear();
    // When the last entry goes, the selected video stays in its field, as it does in
    // clearSourceQueue(). Otherwise the selection moves to the front of what is left, which may
    // also renew the suggested output.
    if (draft_.fields.sourceQueue.empty()) {
        setStatus(QStringLiteral("Queue cleared."));
        return;
    }
    setSourcePathText(draft_.fields.sourceQueue.front());
    setStatus(QStringLiteral("Video removed from queue."));
}

void AutoRenderWorkflow::clearSourceQueue() {
    if (rendering_) {
        return;
    }
    draft_.fields.sourceQueue.clear();
    batchSources_.clear();
    setStatus(QStringLiteral("Queue cleared."));
}

void AutoRenderWorkflow::chooseAudio() {
    if (rendering_) {
        return;
    }
    whenFinished(services_.filePicker.pickAudio(), this, [this](const FilePickerReply& reply) {
        if (reply.error) {
            setStatus(reply.error->messageOr(QStringLiteral("Could not open the audio picker.")),
                      true);
            return;
        }
        // Looks at rendering_ again because a render may have begun while the picker was open.
        // Without a usable choice the earlier audio stays.
        if (rendering_ || !reply.chosen() || isBlank(reply.paths.front().toStdString())) {
            return;
        }
        draft_.fields.audioPath = cleanPath(reply.paths.front().toStdString());
        setStatus(QStringLiteral("Audio selected."), true);
    });
}

void AutoRenderWorkflow::clearAudio() {
    if (rendering_) {
        return;
    }
    draft_.fields.audioPath.clear();
    setStatus(QStringLiteral("Audio removed."), true);
}

// ---- settings ----

void AutoRenderWorkflow::setResolution(OutputResolution resolution) {
    // The choice is held twice, in the preset that gets rendered and in outputResolution for the
    // selector, and the two must change together. setColorStyle() does the same for the color
    // style.
    draft_.fields.renderPreset = withResolution(draft_.fields.renderPreset, resolution);
    draft_.outputResolution = resolution;
    emit canvasChosen();
    emit changed();
}

void AutoRenderWorkflow::setColorStyle(ColorStyle style) {
    draft_.fields.renderPreset = withColorStyle(draft_.fields.renderPreset, style);
    draft_.colorStyle = style;
    emit colorStyleChosen();
    emit changed();
}

void AutoRenderWorkflow::setSharpness(double value) {
    RenderPreset& preset = draft_.fields.renderPreset;
    // The inner copyWith() makes the new composition and the outer one a preset around it, which
    // replaces the draft's. A value outside the range is pulled to its edge: 1.3 is stored as 1.
    preset = preset.copyWith(
        {.composition = preset.composition.copyWith({.sharpness = std::clamp(value, 0.0, 1.0)})});
    emit changed();
}

void AutoRenderWorkflow::setPanningBlur(double value) {
    RenderPreset& preset = draft_.fields.renderPreset;
    preset = preset.copyWith({.exportSettings = preset.exportSettings.copyWith(
                                  {.panningBlurIntensity = std::clamp(value, 0.0, 1.0)})});
    emit changed();
}

void AutoRenderWorkflow::setMotionBlur(bool on) {
    RenderPreset& preset = draft_.fields.renderPreset;
    preset =
        preset.copyWith({.exportSettings = preset.exportSettings.copyWith({.motionBlur = on})});
    emit changed();
}

void AutoRenderWorkflow::setMotionInterpolation(bool on) {
    RenderPreset& preset = draft_.fields.renderPreset;
    // Turning interpolation off selects fpsConversion, so one of these two modes is set either
    // way.
    preset =
        preset.copyWith({.exportSettings = preset.exportSettings.copyWith(
                             {.temporalSmoothing = on ? TemporalSmoothingMode::motionInterpolation
                                                      : TemporalSmoothingMode::fpsConversion})});
    emit changed();
}

void AutoRenderWorkflow::setInterpolationQuality(InterpolationQuality quality) {
    RenderPreset& preset = draft_.fields.renderPreset;
    preset = preset.copyWith(
        {.exportSettings = preset.exportSettings.copyWith({.interpolationQuality = quality})});
    emit changed();
}

void AutoRenderWorkflow::setSourceAudioVolume(double value) {
    // Volumes may go up to 2, unlike the settings above that end at 1: 1.5 is kept and 2.5 becomes
    // 2.
    draft_.fields.sourceAudioVolume = std::clamp(value, 0.0, 2.0);
    emit changed();
}

void AutoRenderWorkflow::setOverlayAudioVolume(double value) {
    draft_.fields.overlayAudioVolume = std::clamp(value, 0.0, 2.0);
    emit changed();
}

void AutoRenderWorkflow::setForegroundFrame(double fraction) {
    // lround() has no defined result for NaN or infinity, so these must be stopped before the
    // arithmetic.
    if (!std::isfinite(fraction)) {
        return;
    }
    RenderPreset& preset = draft_.fields.renderPreset;
    const int height = preset.composition.height;
    const auto lowest = static_cast<int>(std::lround(height * 0.25));
    // The band lies between a quarter of the canvas height and all of it. At a height of 1920, 0.5
    // gives 960, 0.1 gives 192 and is raised to 480, and 1.2 gives 2304 and is cut to 1920. The
    // vertical offset goes back to 0.5 each time.
    const int band = std::clamp(static_cast<int>(std::lround(fraction * height)), lowest, height);
    preset = preset.copyWith({.composition = preset.composition.copyWith(
                                  {.foregroundHeight = band, .verticalOffset = 0.5})});
    emit changed();
}

void AutoRenderWorkflow::normalizeTrimTimecode(TrimField field) {
    std::string& text = field == TrimField::start ? draft_.fields.trimStart : draft_.fields.trimEnd;
    // Text that cannot be parsed stays as typed, so the user can correct it.
    if (const auto seconds = parseTrimTimecode(text)) {
        text = formatTrimTimecode(*seconds);
        emit changed();
    }
}

// ---- edits and presets ----

AutoEditPreset AutoRenderWorkflow::currentEditPreset(const std::string& name) const {
    // Takes a new id on each call and leaves out paths and queue, so the preset fits other videos.
    // An unreadable start counts as 0, whereas an unreadable end stays without a value.
    AutoEditPreset preset;
    preset.id = services_.ids.next();
    preset.name = name;
    preset.renderPreset = draft_.fields.renderPreset;
    preset.trimStartSeconds = parseTrimTimecode(draft_.fields.trimStart).value_or(0);
    preset.trimEndSeconds = parseTrimTimecode(draft_.fields.trimEnd);
    preset.sourceAudioVolume = draft_.fields.sourceAudioVolume;
    preset.overlayAudioVolume = draft_.fields.overlayAudioVolume;
    return preset;
}

void AutoRenderWorkflow::copyCurrentEdits() {
    if (rendering_) {
        return;
    }
    copiedEdits_ = currentEditPreset("Copied edits");
    setStatus(QStringLiteral("Edits copied."), true);
}

void AutoRenderWorkflow::pasteCopiedEdits() {
    if (!rendering_ && copiedEdits_) {
        // The copy goes the way of a saved preset, so the status then reads "Applied Copied
        // edits."
        applyEditPreset(*copiedEdits_);
    }
}

void AutoRenderWorkflow::applyEditPreset(const AutoEditPreset& preset) {
    if (rendering_) {
        return;
    }
    draft_.fields.applyPreset(preset);
    // Worked out from the composition just applied, so the selectors agree with what will be
    // rendered. Both lines must follow applyPreset().
    draft_.outputResolution = resolutionFor(draft_.fields.renderPreset.composition);
    draft_.colorStyle = colorStyleFor(draft_.fields.renderPreset.composition);
    setStatus(QStringLiteral("Applied %1.").arg(qs(preset.name)));
}

void AutoRenderWorkflow::saveEditPreset() {
    if (rendering_ || !presetNamePrompt_) {
        return;
    }
    // With two presets stored, the prompt suggests "Auto edits 3".
    const QString suggestion = QStringLiteral("Auto edits %1").arg(editPresets_.size() + 1);
    whenFinished(presetNamePrompt_(suggestion), this, [this](const std::optional<QString>& name) {
        const QString trimmed = name ? name->trimmed() : QString();
        // A dismissed prompt gives no name and counts like a blank one. The edits are read below,
        // after the answer, so changes made while the prompt was open are saved too.
        if (trimmed.isEmpty() || rendering_) {
            return;
        }
        std::vector<AutoEditPreset> presets = editPresets_;
        presets.push_back(currentEditPreset(trimmed.toStdString()));
        storePresets(std::move(presets), QStringLiteral("Saved %1.").arg(trimmed),
                     QStringLiteral("Could not save edit preset: "));
    });
}

void AutoRenderWorkflow::deleteEditPreset(const std::string& id) {
    if (rendering_) {
        return;
    }
    // Works on a copy; the list in use changes once storePresets() has succeeded.
    std::vector<AutoEditPreset> presets = editPresets_;
    std::erase_if(presets, [&id](const AutoEditPreset& preset) { return preset.id == id; });
    storePresets(std::move(presets), QStringLiteral("Edit preset removed."),
                 QStringLiteral("Could not delete edit preset: "));
}

void AutoRenderWorkflow::storePresets(std::vector<AutoEditPreset> presets, QString success,
                                      QString failurePrefix) {
    // The whole list is saved, and editPresets_ takes it over only on success, so a failure leaves
    // the former presets in view. The callback holds its own copies because it can run after this
    // method has returned.
    whenFinished(services_.editPresets.saveAll(presets), this,
                 [this, presets, success, failurePrefix](const Status& stored) {
                     if (stored) {
                         editPresets_ = presets;
                         setStatus(success, true);
                     } else {
                         setStatus(failurePrefix + qs(stored.message()), true);
                     }
                 });
}

// ---- rendering ----

void AutoRenderWorkflow::render() {
    if (rendering_) {
        return;
    }
    const ShortsBatch plan = ShortsBatch::plan(draft_.fields);
    // The paths cleaned and the trims in m:ss, as far as the plan read them.
    // The selected video goes last: a change suggests an output as typing does.
    draft_.fields.outputPath = plan.fields.outputPath;
    draft_.fields.audioPath = plan.fields.audioPath;
    draft_.fields.trimStart = plan.fields.trimStart;
    draft_.fields.trimEnd = plan.fields.trimEnd;
    setSourcePathText(plan.fields.sourcePath);
    // The cleaned fields stay in the draft even when the plan has a problem, and the changed()
    // from setStatus() brings them into view.
    if (plan.problem) {
        setStatus(qs(*plan.problem));
        return;
    }

    // Taken before the connections below, which capture the number to recognize signals of this
    // run.
    const int generation = ++renderGeneration_;
    // An earlier batch may still be here if its end was reported but its finished signal has not
    // come yet.
    retireJob(std::move(batch_), this);
    rendering_ = true;
    cancelRequested_ = false;
    renderProgress_ = 0.0;
    lastRenderedPath_.reset();
    batchSources_.clear();
    // Keeps the order of the jobs: queueMark() compares positions in this list with the index that
    // jobCompleted reports.
    for (const ShortsRenderJob& job : plan.jobs) {
        batchSources_.push_back(job.asset.path);
    }
    batchDone_ = 0;
    batch_ = std::make_unique<ShortsBatchRender>(services_.shortsExport, plan.jobs);
    ShortsBatchRender* batch = batch_.get();
    // Set directly, since setStatus() would emit changed() before the signals of the new batch are
    // connected.
    statusMessage_ = qs(batch->statusMessage());
    connect(batch, &ShortsBatchRender::progressed, this,
            [this, generation](const RenderProgress& event) { takeBatchEvent(generation, event); });
    connect(batch, &ShortsBatchRender::jobCompleted, this,
            [this, generation](int index, const QString& path) {
                if (generation == renderGeneration_) {
                    // The index starts at 0, so finishing job 0 makes the count 1 and moves the
                    // rendering mark to the second source.
                    batchDone_ = index + 1;
                    lastRenderedPath_ = path.toStdString();
                    emit changed();
                }
            });
    connect(batch, &ShortsBatchRender::finished, this, [this, batch] {
        // The pointer is only compared. If this batch was retired or replaced in the meantime,
        // batch_ no longer holds it and must be left alone. Resetting batch_ here instead would
        // delete the sender in the middle of its own signal.
        if (batch_.get() == batch) {
            retireJob(std::move(batch_), this);
        }
    });
    emit renderStarted();
    emit changed();
}

void AutoRenderWorkflow::takeBatchEvent(int generation, const RenderProgress& event) {
    // After a cancel both conditions hold. Once the next render() has cleared cancelRequested_,
    // the number alone still keeps events of the old run out.
    if (generation != renderGeneration_ || cancelRequested_) {
        return;
    }
    if (event.isFinal()) {
        endBatch(event);
        return;
    }
    renderProgress_ = event.progress;
    statusMessage_ = qs(event.message);
    emit changed();
}

void AutoRenderWorkflow::endBatch(const RenderProgress& event) {
    // Cleared before the signals below, because views that answer them read whether a render is
    // running.
    rendering_ = false;
    const bool batch = batchSources_.size() > 1;
    const QString message = qs(event.message);
    // A canceled run gets a notice in the window but no system notification, and nothing is
    // revealed.
    if (event.status == RenderJobStatus::canceled) {
        setStatus(kCanceled);
        emit noticeShown(kCanceled);
        return;
    }
    // Canceled has returned above, so a final status other than completed is reported as a
    // failure.
    const bool allDone = event.status == RenderJobStatus::completed;
    QString body;
    if (allDone) {
        statusMessage_ = message.isEmpty() ? QStringLiteral("Render complete.") : message;
        renderProgress_ = 1.0;
        // Three finished jobs give "3 videos are ready to preview and publish." A single file is
        // named from the event's output path or, if that is absent, from the last completed job.
        body = batch ? QStringLiteral("%1 videos are ready to preview and publish.").arg(batchDone_)
                     : qs(std::string(fileNameOf(
                           event.outputPath.value_or(lastRenderedPath_.value_or(std::string()))))) +
                           QStringLiteral(" is ready to preview and publish.");
    } else {
        statusMessage_ = message.isEmpty() ? QStringLiteral("Render stopped.") : message;
        renderProgress_.reset();
        body = message.isEmpty() ? QStringLiteral("The render stopped early.") : message;
    }
    // A courtesy nobody waits for.
    services_.notifications.show(
        allDone ? QStringLiteral("Render complete") : QStringLiteral("Render failed"), body);
    emit changed();
    emit noticeShown(allDone
                         ? QStringLiteral("Render complete — preview it below before publishing.")
                         : QStringLiteral("Render failed: ") +
                               (message.isEmpty() ? QStringLiteral("unknown error") : message));
    // Comes after changed(), so views have been told of the finished state before they are asked
    // to show the result.
    if (allDone) {
        emit resultRevealRequested();
    }
}

void AutoRenderWorkflow::cancelRender() {
    if (!rendering_) {
        return;
    }
    // Raised before the batch is retired, so that signals it sends on its way out carry an old
    // number and cannot replace the canceled status.
    ++renderGeneration_;
    cancelRequested_ = true;
    // It stops its run and deletes the partial file, then goes.
    retireJob(std::move(batch_), this);
    // The run ends here for the views, without waiting for the retired batch. The flag must fall
    // before setStatus(), whose changed() makes them read it.
    rendering_ = false;
    setStatus(kCanceled);
}

}  // namespace orvella
