/*
 * Turns a tool's base name into something a process can be started with. resolveNow collects the
 * two inputs that come from the running system, and resolve works from its arguments and the disk
 * alone, returning the first candidate that is a regular file.
 */
#include "infrastructure/ffmpeg/ffmpeg_executables.h"

#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "application/system/environment.h"

namespace orvella {
namespace {

std::optional<QString> existingFile(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo(path).isFile()) {
        return QDir::toNativeSeparators(path);
    }
    return std::nullopt;
}

}  // namespace

QString FfmpegExecutables::fileName(const QString& baseName) {
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QString FfmpegExecutables::resolve(const QString& baseName, const QString& toolFolderSetting,
                                   const QString& applicationFolder) {
    const QString name = fileName(baseName);
    const QString toolFolder = toolFolderSetting.trimmed();
    if (!toolFolder.isEmpty()) {
        if (auto found = existingFile(toolFolder, name)) {
            return *found;
        }
    }
    // An empty folder must stop the search here: QDir reads it as the current directory, so a tool
    // lying there would be picked up by accident.
    if (applicationFolder.isEmpty()) {
        return baseName;
    }
    for (const QString& folder :
         {applicationFolder, QDir(applicationFolder).filePath(QStringLiteral("ffmpeg"))}) {
        if (auto found = existingFile(folder, name)) {
            return *found;
        }
    }
    // The base name goes back without the ".exe" of fileName, since no path was found to complete.
    return baseName;
}

QString FfmpegExecutables::resolveNow(const QString& baseName) const {
    // applicationDirPath needs an application object, so without one the folder counts as unknown.
    const QString applicationFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return resolve(baseName,
                   environment_->variable(QStringLiteral("FFMPEG_LOCATION")).value_or(QString()),
                   applicationFolder);
}

}  // namespace orvella
