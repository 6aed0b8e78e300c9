#include "presentation/render_home_screen/render_home_screen_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "application/async/ready_future.h"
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

RenderHomeScreenState::RenderHomeScreenState(ProjectWorkspaceRequest request,
                                             WorkspaceServices services, QObject* parent)
    : QObject(parent),
      request_(std::move(request)),
      services_(services),
      mode_(request_.workflow == ProjectPipeline::custom ? WorkspaceMode::manual
                                                         : WorkspaceMode::automatic),
      guidedTourActive_(request_.guidedTour) {}

RenderHomeScreenState::~RenderHomeScreenState() {
    delete batch_;
}

void RenderHomeScreenState::open() {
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

QString RenderHomeScreenState::description(WorkspaceMode mode) {
    return mode == WorkspaceMode::automatic
               ? QStringLiteral("Format a source clip for a polished social export.")
               : QStringLiteral("Build a composed edit with a multi-track timeline.");
}

void RenderHomeScreenState::setWorkspaceMode(WorkspaceMode mode) {
    if (mode == mode_) {
        return;
    }
    mode_ = mode;
    if (mode == WorkspaceMode::manual) {
        advanceTour(5, 6);
    }
    emit changed();
}

void RenderHomeScreenState::close() {
    emit closeRequested();
}

// ---- fields and the output suggestion ----

RenderHomeScreenState::QueueMark RenderHomeScreenState::queueMark(
    const std::string& queuedPath) const {
    const std::string path = cleanPath(queuedPath);
    const auto found = std::find(batchSources_.begin(), batchSources_.end(), path);
    if (found == batchSources_.end()) {
        return QueueMark::none;
    }
    const auto index = static_cast<int>(found - batchSources_.begin());
    if (index < batchDone_) {
        return QueueMark::rendered;
    }
    return rendering_ && index == batchDone_ ? QueueMark::rendering : QueueMark::none;
}

bool RenderHomeScreenState::canRender() const {
    if (rendering_) {
        return false;
    }
    const auto sources = ShortsBatch::renderSourcePaths(fields_.sourceQueue, fields_.sourcePath);
    return !sources.empty() && (sources.size() != 1 || !isBlank(fields_.outputPath));
}

bool RenderHomeScreenState::suggestOutputPath() {
    const std::string source = cleanPath(fields_.sourcePath);
    if (source.empty()) {
        return false;
    }
    std::string suggestion = ShortsBatch::suggestedOutputPath(source);
    const std::string output = cleanPath(fields_.outputPath);
    if (!output.empty() && output != lastSuggested_) {
        return false;  // the user's own path
    }
    lastSuggested_ = suggestion;
    fields_.outputPath = std::move(suggestion);
    return true;
}

void RenderHomeScreenState::setSourcePathText(std::string text) {
    if (text != fields_.sourcePath) {
        fields_.sourcePath = std::move(text);
        suggestOutputPath();
    }
}

void RenderHomeScreenState::setSourcePath(const QString& text) {
    setSourcePathText(text.toStdString());
    emit changed();
}

void RenderHomeScreenState::setOutputPath(const QString& text) {
    fields_.outputPath = text.toStdString();
    emit changed();
}

void RenderHomeScreenState::setAudioPath(const QString& text) {
    fields_.audioPath = text.toStdString();
    emit changed();
}

void RenderHomeScreenState::setTrimText(TrimField field, const QString& text) {
    (field == TrimField::start ? fields_.trimStart : fields_.trimEnd) = text.toStdString();
    emit changed();
}

void RenderHomeScreenState::setStatus(QString message, bool keepProgress) {
    statusMessage_ = std::move(message);
    if (!keepProgress) {
        renderProgress_.reset();
    }
    emit changed();
}

// ---- sources and audio ----

void RenderHomeScreenState::chooseSourceVideo() {
    if (rendering_) {
        return;
    }
    whenFinished(services_.filePicker.pickVideos(), this, [this](const FilePickerReply& reply) {
        if (reply.error) {
            setStatus(reply.error->messageOr(QStringLiteral("Could not open the video picker.")),
                      true);
            return;
        }
        addSources(reply.paths);
    });
}

void RenderHomeScreenState::addSources(const QStringList& paths) {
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
    const std::string output = cleanPath(fields_.outputPath);
    const bool followSuggestion = output.empty() || output == lastSuggested_;
    fields_.addSources(picked);
    if (followSuggestion) {
        lastSuggested_ = ShortsBatch::suggestedOutputPath(picked.front());
        fields_.outputPath = *lastSuggested_;
    }
    batchSources_.clear();
    advanceTour(0, 1);
    setStatus(picked.size() == 1 ? QStringLiteral("Video queued.")
                                 : QStringLiteral("%1 videos queued.").arg(picked.size()));
}

void RenderHomeScreenState::removeQueuedSource(const std::string& path) {
    if (rendering_) {
        return;
    }
    std::erase(fields_.sourceQueue, path);
    batchSources_.clear();
    if (fields_.sourceQueue.empty()) {
        setStatus(QStringLiteral("Queue cleared."));
        return;
    }
    setSourcePathText(fields_.sourceQueue.front());
    setStatus(QStringLiteral("Video removed from queue."));
}

void RenderHomeScreenState::clearSourceQueue() {
    if (rendering_) {
        return;
    }
    fields_.sourceQueue.clear();
    batchSources_.clear();
    setStatus(QStringLiteral("Queue cleared."));
}

void RenderHomeScreenState::chooseAudio() {
    if (rendering_) {
        return;
    }
    whenFinished(services_.filePicker.pickAudio(), this, [this](const FilePickerReply& reply) {
        if (reply.error) {
            setStatus(reply.error->messageOr(QStringLiteral("Could not open the audio picker.")),
                      true);
            return;
        }
        if (rendering_ || !reply.chosen() || isBlank(reply.paths.front().toStdString())) {
            return;
        }
        fields_.audioPath = cleanPath(reply.paths.front().toStdString());
        setStatus(QStringLiteral("Audio selected."), true);
    });
}

void RenderHomeScreenState::clearAudio() {
    if (rendering_) {
        return;
    }
    fields_.audioPath.clear();
    setStatus(QStringLiteral("Audio removed."), true);
}

// ---- settings ----

void RenderHomeScreenState::setResolution(OutputResolution resolution) {
    fields_.renderPreset = withResolution(fields_.renderPreset, resolution);
    outputResolution_ = resolution;
    advanceTour(1, 2);
    emit changed();
}

void RenderHomeScreenState::setColorStyle(ColorStyle style) {
    fields_.renderPreset = withColorStyle(fields_.renderPreset, style);
    colorStyle_ = style;
    advanceTour(3, 4);
    emit changed();
}

void RenderHomeScreenState::setSharpness(double value) {
    RenderPreset& preset = fields_.renderPreset;
    preset = preset.copyWith(
        {.composition = preset.composition.copyWith({.sharpness = std::clamp(value, 0.0, 1.0)})});
    emit changed();
}

void RenderHomeScreenState::setPanningBlur(double value) {
    RenderPreset& preset = fields_.renderPreset;
    preset = preset.copyWith({.exportSettings = preset.exportSettings.copyWith(
                                  {.panningBlurIntensity = std::clamp(value, 0.0, 1.0)})});
    emit changed();
}

void RenderHomeScreenState::setMotionBlur(bool on) {
    RenderPreset& preset = fields_.renderPreset;
    preset =
        preset.copyWith({.exportSettings = preset.exportSettings.copyWith({.motionBlur = on})});
    emit changed();
}

void RenderHomeScreenState::setMotionInterpolation(bool on) {
    RenderPreset& preset = fields_.renderPreset;
    preset =
        preset.copyWith({.exportSettings = preset.exportSettings.copyWith(
                             {.temporalSmoothing = on ? TemporalSmoothingMode::motionInterpolation
                                                      : TemporalSmoothingMode::fpsConversion})});
    emit changed();
}

void RenderHomeScreenState::setInterpolationQuality(InterpolationQuality quality) {
    RenderPreset& preset = fields_.renderPreset;
    preset = preset.copyWith(
        {.exportSettings = preset.exportSettings.copyWith({.interpolationQuality = quality})});
    emit changed();
}

void RenderHomeScreenState::setSourceAudioVolume(double value) {
    fields_.sourceAudioVolume = std::clamp(value, 0.0, 2.0);
    emit changed();
}

void RenderHomeScreenState::setOverlayAudioVolume(double value) {
    fields_.overlayAudioVolume = std::clamp(value, 0.0, 2.0);
    emit changed();
}

void RenderHomeScreenState::setForegroundFrame(double fraction) {
    if (!std::isfinite(fraction)) {
        return;
    }
    RenderPreset& preset = fields_.renderPreset;
    const int height = preset.composition.height;
    const auto lowest = static_cast<int>(std::lround(height * 0.25));
    const int band = std::clamp(static_cast<int>(std::lround(fraction * height)), lowest, height);
    preset = preset.copyWith({.composition = preset.composition.copyWith(
                                  {.foregroundHeight = band, .verticalOffset = 0.5})});
    emit changed();
}

void RenderHomeScreenState::normalizeTrimTimecode(TrimField field) {
    std::string& text = field == TrimField::start ? fields_.trimStart : fields_.trimEnd;
    if (const auto seconds = parseTrimTimecode(text)) {
        text = formatTrimTimecode(*seconds);
        emit changed();
    }
}

// ---- edits and presets ----

AutoEditPreset RenderHomeScreenState::currentEditPreset(const std::string& name) const {
    AutoEditPreset preset;
    preset.id = services_.ids.next();
    preset.name = name;
    preset.renderPreset = fields_.renderPreset;
    preset.trimStartSeconds = parseTrimTimecode(fields_.trimStart).value_or(0);
    preset.trimEndSeconds = parseTrimTimecode(fields_.trimEnd);
    preset.sourceAudioVolume = fields_.sourceAudioVolume;
    preset.overlayAudioVolume = fields_.overlayAudioVolume;
    return preset;
}

void RenderHomeScreenState::copyCurrentEdits() {
    if (rendering_) {
        return;
    }
    copiedEdits_ = currentEditPreset("Copied edits");
    setStatus(QStringLiteral("Edits copied."), true);
}

void RenderHomeScreenState::pasteCopiedEdits() {
    if (!rendering_ && copiedEdits_) {
        applyEditPreset(*copiedEdits_);
    }
}

void RenderHomeScreenState::applyEditPreset(const AutoEditPreset& preset) {
    if (rendering_) {
        return;
    }
    fields_.applyPreset(preset);
    outputResolution_ = resolutionFor(fields_.renderPreset.composition);
    colorStyle_ = colorStyleFor(fields_.renderPreset.composition);
    setStatus(QStringLiteral("Applied %1.").arg(qs(preset.name)));
}

void RenderHomeScreenState::saveEditPreset() {
    if (rendering_ || !presetNamePrompt_) {
        return;
    }
    const QString suggestion = QStringLiteral("Auto edits %1").arg(editPresets_.size() + 1);
    whenFinished(presetNamePrompt_(suggestion), this, [this](const std::optional<QString>& name) {
        const QString trimmed = name ? name->trimmed() : QString();
        if (trimmed.isEmpty() || rendering_) {
            return;
        }
        std::vector<AutoEditPreset> presets = editPresets_;
        presets.push_back(currentEditPreset(trimmed.toStdString()));
        storePresets(std::move(presets), QStringLiteral("Saved %1.").arg(trimmed),
                     QStringLiteral("Could not save edit preset: "));
    });
}

void RenderHomeScreenState::deleteEditPreset(const std::string& id) {
    if (rendering_) {
        return;
    }
    std::vector<AutoEditPreset> presets = editPresets_;
    std::erase_if(presets, [&id](const AutoEditPreset& preset) { return preset.id == id; });
    storePresets(std::move(presets), QStringLiteral("Edit preset removed."),
                 QStringLiteral("Could not delete edit preset: "));
}

void RenderHomeScreenState::storePresets(std::vector<AutoEditPreset> presets, QString success,
                                         QString failurePrefix) {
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

void RenderHomeScreenState::render() {
    if (rendering_) {
        return;
    }
    const ShortsBatch plan = ShortsBatch::plan(fields_);
    // The paths cleaned and the trims in m:ss, as far as the plan read them.
    // The selected video goes last: a change suggests an output as typing does.
    fields_.outputPath = plan.fields.outputPath;
    fields_.audioPath = plan.fields.audioPath;
    fields_.trimStart = plan.fields.trimStart;
    fields_.trimEnd = plan.fields.trimEnd;
    setSourcePathText(plan.fields.sourcePath);
    if (plan.problem) {
        setStatus(qs(*plan.problem));
        return;
    }

    const int generation = ++renderGeneration_;
    retireBatch();
    rendering_ = true;
    cancelRequested_ = false;
    renderProgress_ = 0.0;
    lastRenderedPath_.reset();
    batchSources_.clear();
    for (const ShortsRenderJob& job : plan.jobs) {
        batchSources_.push_back(job.asset.path);
    }
    batchDone_ = 0;
    batch_ = new ShortsBatchRender(services_.shortsExport, plan.jobs, this);
    statusMessage_ = qs(batch_->statusMessage());
    connect(batch_, &ShortsBatchRender::progressed, this,
            [this, generation](const RenderProgress& event) { takeBatchEvent(generation, event); });
    connect(batch_, &ShortsBatchRender::jobCompleted, this,
            [this, generation](int index, const QString& path) {
                if (generation == renderGeneration_) {
                    batchDone_ = index + 1;
                    lastRenderedPath_ = path.toStdString();
                    emit changed();
                }
            });
    connect(batch_, &ShortsBatchRender::finished, this, [this, generation] {
        if (generation == renderGeneration_ && batch_) {
            // Inside the batch's own signal: it goes once that returns.
            std::exchange(batch_, nullptr)->deleteLater();
        }
    });
    advanceTour(4, 5);
    emit changed();
}

void RenderHomeScreenState::takeBatchEvent(int generation, const RenderProgress& event) {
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

void RenderHomeScreenState::endBatch(const RenderProgress& event) {
    rendering_ = false;
    const bool batch = batchSources_.size() > 1;
    const QString message = qs(event.message);
    if (event.status == RenderJobStatus::canceled) {
        setStatus(kCanceled);
        emit noticeShown(kCanceled);
        return;
    }
    const bool allDone = event.status == RenderJobStatus::completed;
    QString body;
    if (allDone) {
        statusMessage_ = message.isEmpty() ? QStringLiteral("Render complete.") : message;
        renderProgress_ = 1.0;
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
    if (allDone) {
        emit resultRevealRequested();
    }
}

void RenderHomeScreenState::cancelRender() {
    if (!rendering_) {
        return;
    }
    ++renderGeneration_;
    cancelRequested_ = true;
    retireBatch();
    rendering_ = false;
    setStatus(kCanceled);
}

void RenderHomeScreenState::retireBatch() {
    ShortsBatchRender* batch = std::exchange(batch_, nullptr);
    if (batch == nullptr) {
        return;
    }
    batch->disconnect(this);
    if (batch->isFinished()) {
        batch->deleteLater();
        return;
    }
    // It stops its run and deletes the partial file, then goes.
    connect(batch, &ShortsBatchRender::finished, batch, &QObject::deleteLater);
    batch->cancel();
}

// ---- the guided tour ----

void RenderHomeScreenState::setGuidedTourStep(int step) {
    if (!guidedTourActive_) {
        return;
    }
    tourStep_ = step;
    emit tourStepChanged(step);
    emit changed();
}

void RenderHomeScreenState::advanceTour(int from, int to) {
    if (guidedTourActive_ && tourStep_ == from) {
        setGuidedTourStep(to);
    }
}

void RenderHomeScreenState::advanceGuidedTour() {
    if (!guidedTourActive_) {
        return;
    }
    switch (tourStep_) {
        case 5:
            // Shows the Custom Editor, which moves on to step 6.
            setWorkspaceMode(WorkspaceMode::manual);
            advanceTour(5, 6);
            break;
        case 7:
            setGuidedTourStep(tourTextAdded_ ? 8 : 9);
            break;
        case 9:
            finishGuidedTour();
            break;
        default:
            setGuidedTourStep(tourStep_ + 1);
            break;
    }
}

QFuture<void> RenderHomeScreenState::finishGuidedTour() {
    if (!guidedTourActive_) {
        return readyFuture();
    }
    guidedTourActive_ = false;
    emit changed();
    return request_.tutorialCompleted ? request_.tutorialCompleted() : readyFuture();
}

void RenderHomeScreenState::editorVideoAdded() {
    advanceTour(6, 7);
}

void RenderHomeScreenState::editorTextAdded() {
    if (guidedTourActive_ && tourStep_ == 7) {
        tourTextAdded_ = true;
        setGuidedTourStep(8);
    }
}

void RenderHomeScreenState::editorTextContentChanged() {
    advanceTour(8, 9);
}

void RenderHomeScreenState::editorExportStarted() {
    if (guidedTourActive_ && tourStep_ == 9) {
        finishGuidedTour();
    }
}

}  // namespace orvella
