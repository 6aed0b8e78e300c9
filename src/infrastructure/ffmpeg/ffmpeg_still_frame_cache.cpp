#include "infrastructure/ffmpeg/ffmpeg_still_frame_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "application/async/ready_future.h"
#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"
#include "infrastructure/ffmpeg/filter_snippets.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvella {
namespace {

QString n(double value) {
    return QString::fromStdString(FilterSnippets::number(value));
}

bool isPlainNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// The key as a file name: unchanged for the ids the studio makes (digits).
QString fileNameOf(const QString& key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray name;
    for (const char c : key.toUtf8()) {
        if (isPlainNameByte(c)) {
            name += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            name += '%';
            name += kHex[byte >> 4];
            name += kHex[byte & 0x0F];
        }
    }
    return QString::fromLatin1(name) + QStringLiteral(".jpg");
}

#ifndef _WIN32
// A directory of ours that nobody else can write to, made private when new.
bool isPrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);  // fails harmlessly when it exists
    struct stat info {};
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
#endif

}  // namespace

FfmpegStillFrameCache::FfmpegStillFrameCache(ProcessLauncher& launcher,
                                             FfmpegExecutables executables, QString folder,
                                             std::chrono::milliseconds timeLimit)
    : executables_(executables),
      requestedFolder_(folder.isEmpty() ? defaultFolder() : std::move(folder)),
      timeLimit_(timeLimit),
      runner_(launcher) {}

QString FfmpegStillFrameCache::defaultFolder() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("orvella_preview_frames"));
}

QString FfmpegStillFrameCache::filePath(const QString& folder, const QString& key) {
    return QDir(folder).filePath(fileNameOf(key));
}

QString FfmpegStillFrameCache::keyFor(const TimelineClip& clip, std::int64_t frameIndex) const {
    return QString::fromStdString(clip.id) + QStringLiteral("_hq3_") +
           (clip.motion.reverse ? QStringLiteral("rev") : QStringLiteral("fwd")) + u'_' +
           QString::number(frameIndex) + u'_' + n(clip.motion.speed) + u'_' +
           n(clip.trimStartSeconds) + u'_' + n(clip.trimEndSeconds);
}

QString FfmpegStillFrameCache::usableFolder() {
    QDir().mkpath(QFileInfo(requestedFolder_).absolutePath());
#ifdef _WIN32
    return QDir().mkpath(requestedFolder_) ? requestedFolder_ : QString();
#else
    if (isPrivateFolder(requestedFolder_)) {
        return requestedFolder_;
    }
    const QString own = requestedFolder_ + u'-' + QString::number(::getuid());
    return isPrivateFolder(own) ? own : QString();
#endif
}

QFuture<QString> FfmpegStillFrameCache::frameFile(const QString& key, const QString& mediaPath,
                                                  double seekSeconds) {
    if (const auto running = pending_.constFind(key); running != pending_.cend()) {
        return *running;
    }
    const QString folder = usableFolder();
    if (folder.isEmpty()) {
        return readyFuture(QString());
    }
    const QString target = filePath(folder, key);
    if (QFileInfo(target).isFile()) {
        return readyFuture(target);
    }
    // The ".jpg" ending tells ffmpeg the format.
    const QString partial =
        QDir(folder).filePath(QStringLiteral(".part-") +
                              QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".jpg"));
    auto future =
        runner_
            .run(executables_.ffmpeg(),
                 FfmpegPreviewArguments::editorStillFrame(mediaPath, seekSeconds, partial),
                 timeLimit_)
            .then([this, key, partial, target](const ProcessOutcome& outcome) {
                pending_.remove(key);
                const bool made = outcome.succeeded() && QFileInfo(partial).size() > 0;
                if (made && (QFileInfo(target).isFile() || QFile::rename(partial, target))) {
                    QFile::remove(partial);
                    return target;
                }
                QFile::remove(partial);
                return QString();
            });
    // A run that could not start has finished already and is not shared.
    if (!future.isFinished()) {
        pending_.insert(key, future);
    }
    return future;
}

bool FfmpegStillFrameCache::holds(const QString& key) {
    const QString folder = usableFolder();
    return !folder.isEmpty() && QFileInfo(filePath(folder, key)).isFile();
}

}  // namespace orvella
