// ManualEditorScreenState: what reaches outside the timeline. Importing media
// through the host's dialogs (with probe and thumbnail), project files, the
// linked project, and export.

#include <QFileInfo>

#include "application/async/retire_job.h"
#include "application/async/when_finished.h"
#include "application/export/render_run.h"
#include "domain/common/numbers.h"
#include "domain/common/text.h"
#include "domain/editing/clip_normalization.h"
#include "domain/editing/timeline_placement.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"

namespace orvella {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The dialog's one path, or nothing when the user chose nothing.
std::optional<QString> pickedPath(const FilePickerReply& reply) {
    // The chosen() test must come first: front() may only be read when the reply holds a path. A
    // blank path counts as no choice.
    if (!reply.chosen() || isBlank(reply.paths.front().toStdString())) {
        return std::nullopt;
    }
    return reply.paths.front();
}

// Callers test reply.error first, since it is dereferenced here unchecked. The error's code is
// handed over as the fallback for its message.
QString dialogError(const FilePickerReply& reply) {
    return reply.error->messageOr(reply.error->code);
}

// Used twice: to give a new clip its first length, and later to recognise in the probe's answer
// that this length was not edited. Both uses must agree, or the real duration would be treated as
// a limit instead of the clip's new length.
double provisionalLength(TimelineClipType type) {
    return type == TimelineClipType::audio ? ManualEditorScreenState::kProvisionalAudioSeconds
                                           : ManualEditorScreenState::kProvisionalVideoSeconds;
}

}  // namespace

// Splits at the last slash of either kind, then drops the extension: "C:\clips\a.b.mov" becomes
// "C:\clips\a.b_manual_edit.mp4". Without a slash the index is -1, so the folder is empty and the
// whole text is the stem. A dot in first place is kept, so ".mov" does not lose its entire name.
QString ManualEditorScreenState::suggestedOutputPath(const QString& sourcePath) {
    const qsizetype slash = std::max(sourcePath.lastIndexOf(u'/'), sourcePath.lastIndexOf(u'\\'));
    const QString folder = sourcePath.left(slash + 1);
    QString stem = sourcePath.mid(slash + 1);
    if (const qsizetype dot = stem.lastIndexOf(u'.'); dot > 0) {
        stem.truncate(dot);
    }
    return folder + stem + QStringLiteral("_manual_edit.mp4");
}

// --- Media ------------------------------------------------------------------

void ManualEditorScreenState::addClip(TimelineClipType type) {
    if (isExporting_ || (type != TimelineClipType::video && type != TimelineClipType::audio)) {
        return;
    }
    const auto reply = type == TimelineClipType::video ? services_.filePicker.pickVideo()
                                                       : services_.filePicker.pickAudio();
    // The answer arrives after this function has returned, so the type is captured by value. A
    // dismissed dialog meets neither branch and leaves the state and its listeners untouched.
    whenFinished(reply, this, [this, type](const FilePickerReply& answer) {
        if (answer.error) {
            report(answer.error->messageOr(QStringLiteral("Could not open the media picker.")));
            emit changed();
        } else if (const auto picked = pickedPath(answer)) {
            addPickedClip(type, *picked);
        }
    });
}

void ManualEditorScreenState::addPickedClip(TimelineClipType type, const QString& picked) {
    const std::string path = cleanPath(picked.toStdString());
    const int track = defaultTrackIndex(clips_, type);
    const bool video = type == TimelineClipType::video;
    // Audio starts at the playhead, while a video's start is worked out from the clips already on
    // its track.
    const double start = video ? nextVideoClipStart(clips_, track) : playheadSeconds_;
    TimelineClip clip = TimelineClip::fromPath(services_.ids.next(), path, track, type,
                                               provisionalLength(type), start);
    // History is recorded before the list changes, so the recorded state does not yet hold the new
    // clip.
    recordHistory();
    appendAndSelect(clip);
    // Only a blank output path is filled in; one that is already there survives further imports.
    if (video && outputPathField_.trimmed().isEmpty()) {
        outputPathField_ = suggestedOutputPath(text(path));
    }
    report(video ? QStringLiteral("Video clip added.") : QStringLiteral("Audio clip added."));
    emit changed();
    // Both requests start after the clip is in the list, because their answers look it up by id
    // and are dropped when it is not found.
    probeMediaMetadata(clip);
    if (video) {
        emit videoClipAdded();
        generateThumbnail(clip);
    }
}

void ManualEditorScreenState::probeMediaMetadata(const TimelineClip& clip) {
    const auto probed = services_.mediaProbe.probe(text(clip.path));
    // Only the id is kept: by the time the probe answers, the clip may have been edited, moved to
    // another index or deleted, and the reference passed in may be gone.
    whenFinished(probed, this, [this, id = clip.id](const Result<MediaMetadata>& result) {
        // An answer with neither duration nor frame rate is dropped whole, its hasAudio included.
        if (!result || (!result->durationSeconds && !result->frameRate)) {
            return;
        }
        const auto index = indexOf(id);
        if (!index) {
            return;
        }
        const MediaMetadata& media = *result;
        // A copy, so that the old end can still be read after the list entry has been replaced.
        const TimelineClip current = clips_[*index];
        // True while the clip still has its placeholder length: no source duration known, nothing
        // trimmed at the start, and the end where addPickedClip() put it.
        const bool provisional = media.durationSeconds && !current.sourceDurationSeconds &&
                                 current.trimStartSeconds == 0 &&
                                 isNear(current.trimEndSeconds, provisionalLength(current.type));
        double trimEnd = current.trimEndSeconds;
        // An untouched clip takes the full duration. Otherwise the trim is only limited to it:
        // with a 12 s file an end of 20 becomes 12 and an end of 8 stays. The ceiling is never
        // below 0.1, so the bounds cannot cross for a 0.05 s file.
        if (media.durationSeconds) {
            trimEnd = provisional
                          ? *media.durationSeconds
                          : clampBetween(trimEnd, 0.1, std::max(*media.durationSeconds, 0.1));
        }
        // What the probe did not find keeps the clip's current value. A frame rate is held within
        // 1 to 120, so 240 is stored as 120.
        const TimelineClip updated = normalized(current.copyWith(
            {.trimEndSeconds = trimEnd,
             .hasAudio = media.hasAudio,
             .sourceFrameRate =
                 media.frameRate ? clampBetween(*media.frameRate, 1, 120) : current.sourceFrameRate,
             .sourceDurationSeconds = setOrClear(
                 media.durationSeconds ? media.durationSeconds : current.sourceDurationSeconds)}));
        clips_.replace(*index, updated);
        // Passes the old and the new end, so that clips following this one can be shifted to
        // match. The playhead is clamped after that, as the timeline may now be shorter.
        rippleFollowersFromBoundary(clips_, updated, current.endSeconds(), updated.endSeconds());
        clampPlayhead();
        emit changed();
    });
}

void ManualEditorScreenState::generateThumbnail(const TimelineClip& clip) {
    const auto made = services_.mediaTools.thumbnail(text(clip.id), text(clip.path));
    // The path is written onto the clip as it stands in the list now, not onto the one passed in.
    // The probe and the thumbnail can therefore finish in either order without undoing each
    // other's change.
    whenFinished(made, this, [this, id = clip.id](const QString& file) {
        const auto index = indexOf(id);
        if (file.isEmpty() || !index) {
            return;
        }
        clips_.replace(*index, clips_[*index].copyWith({.thumbnailPath = file.toStdString()}));
        emit changed();
    });
}

// Returns false only during an export. A text clip has no source file, so it needs no dialog,
// probe or thumbnail and is complete at once: 5 seconds long, starting at the playhead.
bool ManualEditorScreenState::addTextClip() {
    if (isExporting_) {
        return false;
    }
    TimelineClip clip;
    clip.id = services_.ids.next();
    clip.type = TimelineClipType::text;
    clip.name = "Text overlay";
    clip.trackIndex = defaultTrackIndex(clips_, TimelineClipType::text);
    clip.timelineStartSeconds = playheadSeconds_;
    clip.trimStartSeconds = 0;
    clip.trimEndSeconds = 5;
    clip.text = TextSpec::newOverlay();
    recordHistory();
    appendAndSelect(std::move(clip));
    report(QStringLiteral("Text overlay added."));
    emit changed();
    emit textClipAdded();
    return true;
}

// --- Project files ------------------------------------------------------------

void ManualEditorScreenState::saveProject() {
    if (isExporting_) {
        return;
    }
    whenFinished(services_.filePicker.saveProject(), this, [this](const FilePickerReply& answer) {
        if (answer.error) {
            report(QStringLiteral("Could not save project: ") + dialogError(answer));
            emit changed();
        } else if (const auto picked = pickedPath(answer)) {
            finishSave(*picked);
        }
    });
}

// Writes the file first and then asks the host to link it. A failure in the second step therefore
// still leaves a saved file, and the message says so. The project is built here, after the dialog
// has closed, so it holds the state of that moment.
void ManualEditorScreenState::finishSave(const QString& picked) {
    const auto saved =
        services_.projectStore.save(buildProject(), text(cleanPath(picked.toStdString())));
    if (!saved) {
        report(QStringLiteral("Could not save project: ") + text(saved.message()));
        emit changed();
        return;
    }
    static const QString kUnlinked = QStringLiteral(
        "Timeline file saved, but the library link could not be updated. Open the saved file "
        "manually.");
    // Without a host callback there is nothing to update the link, which is told to the user in
    // the same words as a failed update.
    if (!onProjectFileSaved_) {
        statusMessage_ = kUnlinked;
        emit changed();
        return;
    }
    // Success is reported only once the link has been confirmed, not when the file is written.
    whenFinished(onProjectFileSaved_(*saved), this, [this](const Status& linked) {
        if (linked) {
            report(QStringLiteral("Project saved."));
        } else {
            statusMessage_ = kUnlinked;
        }
        emit changed();
    });
}

void ManualEditorScreenState::openProject() {
    if (isExporting_) {
        return;
    }
    whenFinished(services_.filePicker.pickProject(), this, [this](const FilePickerReply& answer) {
        const QString failed = QStringLiteral("Could not open project: ");
        if (answer.error) {
            report(failed + dialogError(answer));
            emit changed();
            return;
        }
        const auto picked = pickedPath(answer);
        if (!picked) {
            return;
        }
        // The file is read before anything is touched, so a failed open leaves the timeline, the
        // history and the playback as they were.
        const auto opened = services_.projectStore.open(text(cleanPath(picked->toStdString())));
        if (!opened) {
            report(failed + text(opened.message()));
            emit changed();
            return;
        }
        // The current timeline is recorded and playback stopped before restoreProject() replaces
        // the clips.
        recordHistory();
        stopPreviewPlayback();
        restoreProject(*opened, QStringLiteral("Project opened."));
        emit changed();
    });
}

// Takes a known path instead of asking for one, and unlike openProject() it records no history
// before restoring.
void ManualEditorScreenState::openLinkedProject(const QString& path) {
    const auto opened = services_.projectStore.open(path);
    if (opened) {
        restoreProject(*opened, QStringLiteral("Saved timeline restored."));
    } else {
        statusMessage_ = QStringLiteral(
            "Saved timeline could not be opened. Use Open project to locate the file.");
    }
    emit changed();
}

// --- Export -----------------------------------------------------------------

void ManualEditorScreenState::exportTimeline() {
    if (!canExport()) {
        return;
    }
    // Cleaned before buildProject() is called, so the project is built while the field already has
    // its final form.
    outputPathField_ = text(cleanPath(outputPathField_.toStdString()));
    const ManualRenderJob job{buildProject()};
    // An earlier run is retired before exportRun_ is filled again.
    discardExportRun();
    isExporting_ = true;
    exportProgress_ = 0.0;
    statusMessage_ = QStringLiteral("Timeline queued.");
    exportRun_ = services_.timelineExport.call(job);
    // The plain pointer serves as the run's identity in the handler below; it does not own the
    // run.
    RenderRun* run = exportRun_.get();
    connect(run, &RenderRun::progressed, this, &ManualEditorScreenState::onExportProgress);
    connect(run, &RenderRun::finished, this, [this, run] {
        // A late signal from a replaced or canceled run must not end the export that is current
        // now.
        if (exportRun_.get() != run) {
            return;
        }
        // The run is the sender of the signal being handled, so it is handed to retireJob()
        // instead of being destroyed in its own call.
        retireJob(std::move(exportRun_), this);
        isExporting_ = false;
        emit changed();
    });
    emit changed();
    emit exportStarted();
}

void ManualEditorScreenState::onExportProgress(const RenderProgress& event) {
    exportProgress_ = event.progress;
    statusMessage_ = text(event.message);
    // Any status other than running clears the flag, so the state leaves export mode with the last
    // event, before the run's finished signal.
    isExporting_ = event.status == RenderJobStatus::running;
    // The state is already updated here, so listeners to changed() see the finished export before
    // publishOffered() hands them the path. A completed event without a path only reaches the
    // plain changed() at the end.
    if (event.status == RenderJobStatus::completed && event.outputPath) {
        const QString path = text(*event.outputPath);
        services_.notifications.show(QStringLiteral("Export complete"),
                                     text(fileNameOf(*event.outputPath)) +
                                         QStringLiteral(" is ready to preview and publish."));
        emit changed();
        emit publishOffered(path);
        return;
    }
    if (event.status == RenderJobStatus::failed) {
        services_.notifications.show(QStringLiteral("Export failed"), text(event.message));
    }
    emit changed();
}

void ManualEditorScreenState::cancelExport() {
    if (!isExporting_) {
        return;
    }
    // Giving up the run first means its later finished signal no longer matches exportRun_ and is
    // ignored.
    discardExportRun();
    isExporting_ = false;
    // Reset to no value, which differs from the 0.0 of an export that has just been queued.
    exportProgress_.reset();
    statusMessage_ = QStringLiteral("Export canceled.");
    emit changed();
}

void ManualEditorScreenState::discardExportRun() {
    // The run stops its process without waiting and goes once it has cleaned up.
    retireJob(std::move(exportRun_), this);
}

}  // namespace orvella
