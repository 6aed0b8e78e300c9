/*
 * Applies clip edits, drops, undo and playback to one list of clips and tells listeners when the
 * result should be redrawn. An operation that alters the project works out first whether it
 * applies, records the project while it still holds the old values, changes the list, selection or
 * playhead, and emits changed() last. Changes to one existing clip mostly run through updateClip;
 * splits, duplicates, deletions and drops alter the list directly, so they do their own recording
 * and clamping. Undo and redo exchange whole projects through buildProject and restoreProject.
 * EditorPlayback reads the clips and playhead through callbacks and sends its ticks back to
 * onClockTick.
 */
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"

#include <algorithm>
#include <utility>

#include "application/export/render_run.h"
#include "domain/common/numbers.h"
#include "domain/common/text.h"
#include "domain/editing/clip_normalization.h"
#include "domain/editing/clip_split.h"
#include "domain/editing/clip_trim.h"
#include "domain/editing/time_label.h"
#include "domain/editing/timeline_placement.h"
#include "domain/editing/transition_label.h"
#include "presentation/manual_editor_screen/editor_playback.h"

namespace orvella {
namespace {

// Takes the length from the view, so the bytes need no terminating null; the domain's strings are
// read as UTF-8.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// A text clip without a text record counts as having empty content, so comparing it never
// dereferences an empty optional. Changes to position or style alone give false.
bool isTextContentEdit(const TimelineClip& before, const TimelineClip& after) {
    const auto content = [](const TimelineClip& clip) {
        return clip.text ? clip.text->content : std::string();
    };
    return after.type == TimelineClipType::text && content(before) != content(after);
}

}  // namespace

ManualEditorScreenState::ManualEditorScreenState(ManualEditorServices services,
                                                 ProjectFileSaved onProjectFileSaved,
                                                 QObject* parent)
    : QObject(parent),
      services_(services),
      onProjectFileSaved_(std::move(onProjectFileSaved)),
      statusMessage_(QString::fromLatin1(kReadyMessage)) {
    playback_ = std::make_unique<EditorPlayback>(
        services_.timers, services_.previewAudio, services_.mediaTools,
        EditorPlayback::Timeline{.clips = [this]() -> const TimelineClipList& { return clips_; },
                                 .playheadSeconds = [this] { return playheadSeconds_; }});
    connect(playback_.get(), &EditorPlayback::ticked, this, &ManualEditorScreenState::onClockTick);
}

// Playback goes while the members its callbacks read through `this` are still alive. The
// destructor also has to be defined here, because the header only forward-declares RenderRun and
// EditorPlayback and unique_ptr needs the complete types to delete them.
ManualEditorScreenState::~ManualEditorScreenState() {
    discardExportRun();
    playback_.reset();
}

// --- Derived values ---------------------------------------------------------

const TimelineClip* ManualEditorScreenState::selectedClip() const {
    // The selection is kept as an id and looked up each time, so it survives insertions and
    // replacements in the list. An id that is no longer there gives null.
    return selectedClipId_ ? clipById(*selectedClipId_) : nullptr;
}

const TimelineClip* ManualEditorScreenState::clipById(std::string_view id) const {
    const auto index = indexOf(id);
    return index ? &clips_[*index] : nullptr;
}

bool ManualEditorScreenState::isPlaying() const {
    return playback_->isPlaying();
}

double ManualEditorScreenState::playbackFrameRate() const {
    return playback_->clockFrameRate();
}

double ManualEditorScreenState::timelineDuration() const {
    return orvella::timelineDuration(clips_);
}

bool ManualEditorScreenState::canUndo() const {
    return history_.canUndo() && !isExporting_;
}

bool ManualEditorScreenState::canRedo() const {
    return history_.canRedo() && !isExporting_;
}

bool ManualEditorScreenState::canExport() const {
    // A path of spaces alone counts as no path. One enabled video clip is enough; a timeline with
    // only text and audio cannot be exported.
    return !isExporting_ && !outputPathField_.trimmed().isEmpty() &&
           std::any_of(clips_.begin(), clips_.end(), [](const TimelineClip& clip) {
               return clip.type == TimelineClipType::video && clip.enabled;
           });
}

bool ManualEditorScreenState::canSave() const {
    return !isExporting_ && !clips_.empty();
}

bool ManualEditorScreenState::canSplitClip(const TimelineClip& clip) const {
    return ClipSplit::possible(clip, playheadSeconds_);
}

// Frame rate and background are fixed here, which is why restoreProject has no need to read them
// back. The output path is stored after cleanPath, so a restored field can differ from what was
// typed.
ManualEditProject ManualEditorScreenState::buildProject() const {
    const auto canvas = ManualCanvasPresetDetails::of(canvasPreset_);
    ManualEditProject project;
    project.outputPath = cleanPath(outputPathField_.toStdString());
    project.width = canvas.width;
    project.height = canvas.height;
    project.frameRate = 60;
    project.backgroundHexColor = "101418";
    project.blurredBackgroundEnabled = blurredBackgroundEnabled_;
    project.clips = clips_;
    return project;
}

QString ManualEditorScreenState::suggestedTitle(const QString& outputPath) {
    const std::string name(fileNameOf(outputPath.toStdString()));
    const auto dot = name.rfind('.');
    // Only the last extension goes: "trip.final.mp4" gives "trip.final". A name whose only dot
    // comes first, such as ".mp4", is kept whole, since cutting there would leave an empty title.
    return text(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}

// --- Helpers ----------------------------------------------------------------

std::optional<std::size_t> ManualEditorScreenState::indexOf(std::string_view id) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

TimelineClip ManualEditorScreenState::normalized(const TimelineClip& clip) const {
    const auto canvas = ManualCanvasPresetDetails::of(canvasPreset_);
    return normalizeClip(clip, canvas.width, canvas.height);
}

// Has to run before the first change to the clips, canvas or blur setting: it takes the project
// from the current members, so a later call would store the new state as the one to go back to.
void ManualEditorScreenState::recordHistory() {
    history_.record(buildProject());
}

// The duration is computed from the current clips, so this belongs after the list has changed.
// Clamping before a clip is appended would hold the playhead to the old, possibly shorter,
// timeline.
void ManualEditorScreenState::clampPlayhead() {
    playheadSeconds_ = clampBetween(playheadSeconds_, 0, timelineDuration());
}

void ManualEditorScreenState::report(const QString& message) {
    statusMessage_ = message;
    exportProgress_.reset();
}

void ManualEditorScreenState::appendAndSelect(TimelineClip clip) {
    // The id is copied out before the clip is moved from.
    selectedClipId_ = clip.id;
    clips_.push_back(std::move(clip));
}

void ManualEditorScreenState::restoreProject(const ManualEditProject& project,
                                             const QString& message) {
    outputPathField_ = text(project.outputPath);
    canvasPreset_ = canvasPresetFor(project.width, project.height);
    blurredBackgroundEnabled_ = project.blurredBackgroundEnabled;
    clips_ = project.clips;
    // Undoing a split removes the second half, which the split had selected; its id is then not
    // found and the last clip takes over. An empty project leaves nothing selected.
    if (!selectedClipId_ || !indexOf(*selectedClipId_)) {
        selectedClipId_ = clips_.empty() ? std::nullopt : std::optional(clips_.back().id);
    }
    clampPlayhead();
    ++previewRevision_;
    report(message);
}

// --- Clip edits -------------------------------------------------------------

bool ManualEditorScreenState::updateClip(const std::string& id, const ClipChange& change) {
    const auto index = indexOf(id);
    if (!index) {
        return false;
    }
    const TimelineClip& current = clips_[*index];
    // The change works on a copy and nothing is stored yet, so each refusal below can simply
    // return.
    const TimelineClip edited = change(current);
    // Compares the edit with the current clip carrying the edit's lock flag; any other difference
    // refuses it. Unlocking and moving a locked clip in one edit is therefore refused as a whole.
    if (current.locked && edited != current.copyWith({.locked = edited.locked})) {
        return false;
    }
    if (edited == current) {
        return false;
    }
    // A change that normalising takes back (a drag held against a limit)
    // would only fill the history.
    TimelineClip next = normalized(edited);
    if (next == current) {
        return false;
    }
    // Decided before the replacement, because `current` refers to the list element that is about
    // to be replaced.
    const bool contentEdited = isTextContentEdit(current, next);
    recordHistory();
    clips_.replace(*index, std::move(next));
    clampPlayhead();
    ++previewRevision_;
    emit changed();
    if (contentEdited) {
        emit textContentEdited();
    }
    return true;
}

bool ManualEditorScreenState::updateClip(const TimelineClip& edited) {
    // Ignores the stored clip and puts the caller's whole record in its place, so values changed
    // since the caller took its copy are overwritten too.
    return updateClip(edited.id, [&edited](const TimelineClip&) { return edited; });
}

bool ManualEditorScreenState::moveClipOnTimeline(const std::string& id, double deltaSeconds) {
    return updateClip(id, [&](const TimelineClip& clip) {
        // The delta counts from the clip's present start. A clip at 4.0 s moved by 1.2 asks for
        // 5.2; with the playhead at 5.0 that is within snapping range. If snapping gives back the
        // present start, updateClip sees no difference and refuses.
        return clip.copyWith(
            {.timelineStartSeconds = snappedTimelineStart(
                 clips_, clip, clip.timelineStartSeconds + deltaSeconds, playheadSeconds_)});
    });
}

bool ManualEditorScreenState::trimClipStartOnTimeline(const std::string& id, double deltaSeconds) {
    return updateClip(id, [deltaSeconds](const TimelineClip& clip) {
        return ClipTrim::start(clip, deltaSeconds);
    });
}

bool ManualEditorScreenState::trimClipEndOnTimeline(const std::string& id, double deltaSeconds) {
    const TimelineClip* before = clipById(id);
    if (before == nullptr) {
        return false;
    }
    // Read before the edit, since the ripple needs the old boundary to tell which clips followed
    // it.
    const double oldEnd = before->endSeconds();
    const bool applied = updateClip(
        id, [deltaSeconds](const TimelineClip& clip) { return ClipTrim::end(clip, deltaSeconds); });
    const TimelineClip* after = clipById(id);
    if (applied && after != nullptr) {
        // A copy, because the ripple rewrites the list that `after` points into. The ripple
        // records nothing itself: updateClip's entry already holds the list from before both
        // steps, so one undo reverts the trim and the shifted clips together.
        const TimelineClip trimmed = *after;
        if (rippleFollowersFromBoundary(clips_, trimmed, oldEnd, trimmed.endSeconds())) {
            clampPlayhead();
            emit changed();
        }
    }
    return applied;
}

bool ManualEditorScreenState::moveClipOnCanvas(const std::string& id, double dx, double dy) {
    const auto canvas = ManualCanvasPresetDetails::of(canvasPreset_);
    return updateClip(id, [&](const TimelineClip& clip) {
        if (clip.type == TimelineClipType::text && clip.text) {
            // Half-canvas units become pixels here: on a canvas 1080 wide, dx = 0.5 moves the text
            // 0.5 × 1080 / 2 = 270 pixels.
            return clip.copyWith(
                {.text = clip.text->copyWith({.x = clip.text->x + dx * canvas.width / 2,
                                              .y = clip.text->y + dy * canvas.height / 2})});
        }
        return clip.copyWith(
            {.transform = {.x = clip.transform.x + dx, .y = clip.transform.y + dy}});
    });
}

bool ManualEditorScreenState::splitClip(const std::string& id) {
    const auto index = indexOf(id);
    if (!index || clips_[*index].locked || !canSplitClip(clips_[*index])) {
        return false;
    }
    // The first half replaces the original in its slot and the second, under the new id, goes
    // right after it. The selected id is read before the halves are moved into the list.
    ClipSplit halves = ClipSplit::at(clips_[*index], playheadSeconds_, services_.ids.next());
    recordHistory();
    selectedClipId_ = halves.second.id;
    clips_.replace(*index, std::move(halves.first));
    clips_.insert(*index + 1, std::move(halves.second));
    report(QStringLiteral("Clip split."));
    emit changed();
    return true;
}

bool ManualEditorScreenState::duplicateClip(const std::string& id) {
    const TimelineClip* original = clipById(id);
    if (original == nullptr || original->locked) {
        return false;
    }
    // The copy starts unlocked and is offered the original's end as its start; resolveTrackOverlap
    // may choose another place if the track is taken there. All reads of `original` come before
    // the list changes.
    TimelineClip copy = original->copyWith({.id = services_.ids.next(), .locked = false});
    copy = copy.copyWith(
        {.timelineStartSeconds = resolveTrackOverlap(clips_, copy, original->endSeconds())});
    recordHistory();
    playheadSeconds_ = copy.timelineStartSeconds;
    appendAndSelect(std::move(copy));
    clampPlayhead();
    report(QStringLiteral("Clip duplicated."));
    emit changed();
    return true;
}

bool ManualEditorScreenState::deleteClip(const std::string& id) {
    if (!indexOf(id)) {
        return false;
    }
    recordHistory();
    // Searches again after each removal because positions shift. The single history entry above
    // covers all clips removed here.
    while (const auto index = indexOf(id)) {
        clips_.erase(*index);
    }
    selectedClipId_ = clips_.empty() ? std::nullopt : std::optional(clips_.back().id);
    clampPlayhead();
    report(QStringLiteral("Clip removed."));
    emit changed();
    return true;
}

bool ManualEditorScreenState::selectClip(const std::string& id) {
    const TimelineClip* clip = clipById(id);
    if (clip == nullptr) {
        return false;
    }
    selectedClipId_ = id;
    // Both edges count as inside: for a clip from 2 to 5 s a playhead at 5.0 stays, while one at
    // 5.1 jumps to 2.
    if (playheadSeconds_ < clip->timelineStartSeconds || playheadSeconds_ > clip->endSeconds()) {
        playheadSeconds_ = clip->timelineStartSeconds;
    }
    emit changed();
    return true;
}

void ManualEditorScreenState::setPlayhead(double seconds) {
    // Assigned before seek(), because playback reads the position through the playhead callback.
    playheadSeconds_ = clampBetween(seconds, 0, timelineDuration());
    ++previewRevision_;
    if (isPlaying()) {
        playback_->seek();
    }
    emit changed();
}

bool ManualEditorScreenState::dropMediaClipOnTimeline(const TimelineClip& binClip,
                                                      TimelineClipType trackType, int trackIndex,
                                                      double seconds) {
    if (binClip.type != trackType) {
        return false;
    }
    // The new id and track are set before snapping, since snappedTimelineStart is handed this clip
    // to place it among the others. Normalising comes last and so has the final say on the start.
    TimelineClip clip = binClip.copyWith({.id = services_.ids.next(),
                                          .trackIndex = ClipTrim::trackIndex(trackIndex),
                                          .locked = false});
    clip = normalized(clip.copyWith(
        {.timelineStartSeconds = snappedTimelineStart(clips_, clip, seconds, playheadSeconds_)}));
    recordHistory();
    playheadSeconds_ = clip.timelineStartSeconds;
    // Built while `clip` still has its name; appendAndSelect moves it away.
    const QString message = text(clip.name) + QStringLiteral(" placed at ") +
                            text(timeLabel(clip.timelineStartSeconds)) + u'.';
    appendAndSelect(std::move(clip));
    clampPlayhead();
    ++previewRevision_;
    report(message);
    emit changed();
    return true;
}

bool ManualEditorScreenState::dropTransitionOnTimeline(
    TimelineTransition transition, int trackIndex, double seconds,
    const std::optional<std::string>& sourceClipId) {
    const auto drop = transitionDropTarget(clips_, trackIndex, seconds);
    if (!drop) {
        return false;
    }
    recordHistory();
    const TimelineClip& target = clips_[drop->targetIndex];
    TimelineClip moved = normalized(
        target.copyWith({.timelineStartSeconds = drop->newStartSeconds, .transition = transition}));
    // A chip dropped back on its own clip skips this, or the clip would lose the transition it is
    // being given. Replacing leaves positions unchanged, so targetIndex still holds afterwards.
    if (sourceClipId && *sourceClipId != moved.id) {
        for (std::size_t i = 0; i < clips_.size(); ++i) {
            if (clips_[i].id == *sourceClipId) {
                clips_.replace(i, clips_[i].copyWith({.transition = TimelineTransition::cut}));
            }
        }
    }
    selectedClipId_ = moved.id;
    playheadSeconds_ = moved.timelineStartSeconds;
    const QString message = text(transitionLabel(transition)) + QStringLiteral(" applied to ") +
                            text(moved.name) + u'.';
    clips_.replace(drop->targetIndex, std::move(moved));
    clampPlayhead();
    ++previewRevision_;
    statusMessage_ = message;
    emit changed();
    return true;
}

// --- History, canvas, view ---------------------------------------------------

bool ManualEditorScreenState::undo() {
    if (!canUndo()) {
        return false;
    }
    // The current project is handed over before restoreProject overwrites it, so redo can return
    // to it. canUndo() above is what allows the entry to be dereferenced without a check.
    auto entry = history_.undo(buildProject());
    stopPreviewPlayback();
    restoreProject(*entry, QStringLiteral("Undo applied."));
    emit changed();
    return true;
}

bool ManualEditorScreenState::redo() {
    if (!canRedo()) {
        return false;
    }
    auto entry = history_.redo(buildProject());
    stopPreviewPlayback();
    restoreProject(*entry, QStringLiteral("Redo applied."));
    emit changed();
    return true;
}

void ManualEditorScreenState::beginGesture() {
    history_.beginGesture();
}

void ManualEditorScreenState::endGesture() {
    history_.endGesture();
}

bool ManualEditorScreenState::setCanvasPreset(ManualCanvasPreset preset) {
    if (isExporting_ || preset == canvasPreset_) {
        return false;
    }
    recordHistory();
    canvasPreset_ = preset;
    emit changed();
    return true;
}

bool ManualEditorScreenState::setBlurredBackgroundEnabled(bool enabled) {
    if (isExporting_ || enabled == blurredBackgroundEnabled_) {
        return false;
    }
    recordHistory();
    blurredBackgroundEnabled_ = enabled;
    emit changed();
    return true;
}

bool ManualEditorScreenState::setView(EditorView view) {
    if (isExporting_ || view == view_) {
        return false;
    }
    // Only the edit view stops playback; going to the preview lets it run on. Stopping may emit
    // changed() while view_ still holds the old view.
    if (view == EditorView::edit) {
        stopPreviewPlayback();
    }
    view_ = view;
    emit changed();
    return true;
}

bool ManualEditorScreenState::setOutputPathField(const QString& text) {
    if (isExporting_ || text == outputPathField_) {
        return false;
    }
    // Makes no history entry of its own, yet the path is part of each recorded project, so undoing
    // another edit also brings back the path from that time.
    outputPathField_ = text;
    emit changed();
    return true;
}

void ManualEditorScreenState::setActive(bool active) {
    if (active == isActive_) {
        return;
    }
    isActive_ = active;
    // Hiding the editor stops playback but does not touch a running export.
    if (!active) {
        stopPreviewPlayback();
    }
    emit changed();
}

// --- Playback -----------------------------------------------------------------

void ManualEditorScreenState::togglePreviewPlayback() {
    if (isPlaying()) {
        stopPreviewPlayback();
        return;
    }
    // On a 14 s timeline a playhead at 13.96 starts over from 0, while one at 13.9 plays on.
    // Without the margin, play near the end would stop almost at once.
    if (playheadSeconds_ >= timelineDuration() - 0.05) {
        playheadSeconds_ = 0;
    }
    playback_->play();
    emit changed();
}

void ManualEditorScreenState::stopPreviewPlayback(bool resetToStart) {
    // Read before stop(), which would make it false. Stopping when nothing plays and no reset is
    // asked for stays silent, so callers may call this freely.
    const bool wasPlaying = isPlaying();
    playback_->stop();
    if (resetToStart) {
        playheadSeconds_ = 0;
    }
    if (wasPlaying || resetToStart) {
        emit changed();
    }
}

void ManualEditorScreenState::onClockTick(double positionSeconds) {
    // The end is that of the timeline, not of the last clip, so playback runs on through the empty
    // tail: with the last clip ending at 12 s it stops at 14.
    if (positionSeconds >= timelineDuration()) {
        stopPreviewPlayback(true);
        return;
    }
    // Sets the playhead directly, because setPlayhead would call seek() on the running clock and
    // raise previewRevision at every tick.
    playheadSeconds_ = positionSeconds;
    emit changed();
}

}  // namespace orvella
