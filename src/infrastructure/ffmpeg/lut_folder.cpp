/*
 * Picks the folder LUT files are read from by testing which candidates exist on disk. The find
 * method gathers the two base folders of the process and hands them to resolve, which does the
 * choosing and needs no running application itself.
 */
#include "infrastructure/ffmpeg/lut_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "application/system/environment.h"

namespace orvella {
namespace {

const QString kLuts = QStringLiteral("assets/luts");

QString absoluteIn(const QString& folder, const QString& relative) {
    return QDir::cleanPath(QDir(folder).absoluteFilePath(relative));
}

}  // namespace

QString LutFolder::resolve(const QString& workingDirectory, const QString& applicationFolder) {
    if (!workingDirectory.isEmpty()) {
        const QString local = absoluteIn(workingDirectory, kLuts);
        if (QFileInfo(local).isDir()) {
            return local;
        }
    }
    const QString bundled = absoluteIn(applicationFolder, QStringLiteral("data/") + kLuts);
#ifndef Q_OS_WIN
    const QString installed =
        absoluteIn(applicationFolder, QStringLiteral("../share/orvella/") + kLuts);
    // The installed folder is taken only when the bundled one is missing. With the executable in
    // /usr/bin it is /usr/share/orvella/assets/luts, because cleanPath folds the "..".
    if (!QFileInfo(bundled).isDir() && QFileInfo(installed).isDir()) {
        return installed;
    }
#endif
    return bundled;
}

QString LutFolder::find(const Environment& environment) {
    const QString applicationFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return resolve(environment.workingDirectory(), applicationFolder);
}

}  // namespace orvella
