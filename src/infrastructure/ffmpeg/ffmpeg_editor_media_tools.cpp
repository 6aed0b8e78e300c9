/*
 * Makes preview files by letting ffmpeg write a partial file and publishing it under its final
 * name once the run has succeeded. Thumbnails and reversed sounds share that path through make and
 * differ in folder, name and arguments; only the reversed sound looks for an earlier result first.
 * An empty string as the result means that no file could be made.
 */
#include "infrastructure/ffmpeg/ffmpeg_editor_media_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "application/async/ready_future.h"
#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"
#include "infrastructure/ffmpeg/filter_snippets.h"

namespace orvella {
namespace {

QString n(double value) {
    return QString::fromStdString(FilterSnippets::number(value));
}

QString orDefault(QString folder, const char* name) {
    return folder.isEmpty() ? PrivateTempFolder::inTempFolder(QString::fromLatin1(name))
                            : std::move(folder);
}

}  // namespace

FfmpegEditorMediaTools::FfmpegEditorMediaTools(ProcessLauncher& launcher,
                                               FfmpegExecutables executables,
                                               QString thumbnailFolder, QString audioFolder,
                                               std::chrono::milliseconds timeLimit,
                                               const PrivateTempFolder::Published& published)
    : executables_(executables),
      thumbnails_(orDefault(std::move(thumbnailFolder), "orvella_thumbnails"), published),
      audio_(orDefault(std::move(audioFolder), "orvella_preview_audio"), published),
      timeLimit_(timeLimit),
      runner_(launcher) {}

QString FfmpegEditorMediaTools::reversedAudioKey(const ReversedAudioRequest& request) {
    // Start, length and speed are part of the key, so a changed trim or speed does not pick up the
    // sound cached for the old one.
    return request.clipId + u'_' + n(request.sourceStartSeconds) + u'_' + n(request.lengthSeconds) +
           u'_' + n(request.speed);
}

QFuture<QString> FfmpegEditorMediaTools::thumbnail(const QString& clipId,
                                                   const QString& mediaPath) {
    // There is no look-up here: each call starts a new run if the folder is usable. The lambda can
    // capture by reference because make calls it before returning.
    return make(thumbnails_, PrivateTempFolder::fileName(clipId, QStringLiteral(".jpg")),
                QStringLiteral(".jpg"), [&](const QString& output) {
                    return FfmpegPreviewArguments::thumbnail(mediaPath, output);
                });
}

QFuture<QString> FfmpegEditorMediaTools::reversedAudio(const ReversedAudioRequest& request) {
    const QString fileName =
        PrivateTempFolder::fileName(reversedAudioKey(request), QStringLiteral(".wav"));
    // An unusable folder only skips the look-up; make asks again and answers with an empty string
    // if nothing has changed.
    if (const QString folder = audio_.usable(); !folder.isEmpty()) {
        // Only complete files ever carry the final name.
        if (const QString cached = QDir(folder).filePath(fileName); QFileInfo(cached).isFile()) {
            return readyFuture(cached);
        }
    }
    return make(audio_, fileName, QStringLiteral(".wav"), [&](const QString& output) {
        return FfmpegPreviewArguments::reversedAudio(request, output);
    });
}

QFuture<QString> FfmpegEditorMediaTools::make(
    const PrivateTempFolder& folder, const QString& fileName, const QString& extension,
    const std::function<QStringList(const QString&)>& arguments) {
    const QString usable = folder.usable();
    if (usable.isEmpty()) {
        return readyFuture(QString());
    }
    const QString partial = PrivateTempFolder::partialPath(usable, extension);
    const QString target = QDir(usable).filePath(fileName);
    // The continuation can run after make has returned, so it captures copies of the folder and
    // paths, and not this.
    return runner_.run(executables_.ffmpeg(), arguments(partial), timeLimit_)
        .then([folder, partial, target](const ProcessOutcome& outcome) {
            // The checks run in this order, so a failed run or an empty file is not published; if
            // one of them fails, the partial file is removed.
            if (outcome.succeeded() && QFileInfo(partial).size() > 0 &&
                folder.publish(partial, target)) {
                return target;
            }
            QFile::remove(partial);
            return QString();
        });
}

}  // namespace orvella
