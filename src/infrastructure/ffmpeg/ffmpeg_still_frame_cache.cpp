/*
 * Turns a request for one frame into the path of a JPEG, running ffmpeg when the file is not there
 * yet. A request looks first at the runs in progress, then at the folder, and then starts a run
 * that writes a partial file and publishes it under its final name. An empty path stands for every
 * failure, so callers have one case to check. The table of pending runs holds a key from the start
 * of its run until the run's continuation removes it.
 */
#include "infrastructure/ffmpeg/ffmpeg_still_frame_cache.h"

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

}  // namespace

FfmpegStillFrameCache::FfmpegStillFrameCache(ProcessLauncher& launcher,
                                             FfmpegExecutables executables, QString folder,
                                             std::chrono::milliseconds timeLimit,
                                             const PrivateTempFolder::Published& published)
    : executables_(executables),
      folder_(folder.isEmpty() ? defaultFolder() : std::move(folder), published),
      timeLimit_(timeLimit),
      runner_(launcher) {}

QString FfmpegStillFrameCache::defaultFolder() {
    return PrivateTempFolder::inTempFolder(QStringLiteral("orvella_preview_frames"));
}

QString FfmpegStillFrameCache::filePath(const QString& folder, const QString& key) {
    return QDir(folder).filePath(PrivateTempFolder::fileName(key, QStringLiteral(".jpg")));
}

// Clip "a1", frame 42, forwards at speed 1, trimmed 0.5 and 3, gives "a1_hq3_fwd_42_1_0.5_3".
// Numbers are rounded to three decimals, so trims that differ by less can share a picture. The
// source's path is not part of the key.
QString FfmpegStillFrameCache::keyFor(const TimelineClip& clip, std::int64_t frameIndex) const {
    return QString::fromStdString(clip.id) + QStringLiteral("_hq3_") +
           (clip.motion.reverse ? QStringLiteral("rev") : QStringLiteral("fwd")) + u'_' +
           QString::number(frameIndex) + u'_' + n(clip.motion.speed) + u'_' +
           n(clip.trimStartSeconds) + u'_' + n(clip.trimEndSeconds);
}

QFuture<QString> FfmpegStillFrameCache::frameFile(const QString& key, const QString& mediaPath,
                                                  double seekSeconds) {
    if (const auto running = pending_.constFind(key); running != pending_.cend()) {
        return *running;
    }
    const QString folder = folder_.usable();
    if (folder.isEmpty()) {
        return readyFuture(QString());
    }
    const QString target = filePath(folder, key);
    // Existence is enough here because unfinished output is written under the partial name, not
    // this one.
    if (QFileInfo(target).isFile()) {
        return readyFuture(target);
    }
    const QString partial = PrivateTempFolder::partialPath(folder, QStringLiteral(".jpg"));
    auto future =
        runner_
            .run(executables_.ffmpeg(),
                 FfmpegPreviewArguments::editorStillFrame(mediaPath, seekSeconds, partial),
                 timeLimit_)
            .then([this, key, partial, target](const ProcessOutcome& outcome) {
                // The entry goes whatever the outcome: a failed frame can then be asked for again,
                // and a finished one is found on disk.
                pending_.remove(key);
                // A clean exit is not proof of a picture, since ffmpeg can succeed without writing
                // a frame, for instance after a seek past the end. The size is 0 for a missing
                // file too.
                const bool made = outcome.succeeded() && QFileInfo(partial).size() > 0;
                if (made && folder_.publish(partial, target)) {
                    return target;
                }
                QFile::remove(partial);
                return QString();
            });
    // A run that could not start has finished already and is not shared.
    if (!future.isFinished()) {
        // The continuation of a finished run has already done its remove, so an entry added after
        // it would stay and keep answering with the old result.
        pending_.insert(key, future);
    }
    return future;
}

// A frame still being extracted does not count; it is held once its file has been published.
bool FfmpegStillFrameCache::holds(const QString& key) {
    const QString folder = folder_.usable();
    return !folder.isEmpty() && QFileInfo(filePath(folder, key)).isFile();
}

}  // namespace orvella
