/*
 * Picks the base folder from environment variables, in order of preference, and appends the
 * studio's folder and the file name. Both path styles share nonEmpty, so an empty variable falls
 * through to the next choice. Nothing here creates a folder or checks that one exists.
 */
#include "application/library/studio_data_file.h"

#include <QDir>

namespace orvella {
namespace {

std::optional<QString> nonEmpty(const Environment& environment, const char* name) {
    auto value = environment.variable(QString::fromLatin1(name));
    if (!value || value->isEmpty()) {
        return std::nullopt;
    }
    return value;
}

QString windowsPath(const Environment& environment, const QString& fileName) {
    QString base;
    if (auto appData = nonEmpty(environment, "APPDATA")) {
        base = *appData;
    } else if (auto home = nonEmpty(environment, "HOME")) {
        base = *home;
    } else {
        // Qt reports the working directory with forward slashes.
        base = environment.workingDirectory().replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    // Joined as plain text, so the result does not depend on the host: APPDATA C:\Data gives
    // C:\Data\Orvella\session.json.
    return base + QStringLiteral("\\Orvella\\") + fileName;
}

QString posixPath(const Environment& environment, const QString& fileName) {
    QString base;
    if (auto appData = nonEmpty(environment, "APPDATA")) {
        // A relative value fails this test and falls through to HOME, where /home/u gives
        // /home/u/.local/share/Orvella/session.json.
        base = *appData;
    } else if (auto xdg = nonEmpty(environment, "XDG_DATA_HOME");
               xdg && QDir::isAbsolutePath(*xdg)) {
        base = *xdg;
    } else if (auto home = nonEmpty(environment, "HOME")) {
        base = QDir(*home).filePath(QStringLiteral(".local/share"));
    } else {
        base = environment.workingDirectory();
    }
    return QDir::toNativeSeparators(QDir(base).filePath(QStringLiteral("Orvella/") + fileName));
}

}  // namespace

QString studioDataFile(const Environment& environment, const QString& fileName, PathStyle style) {
    return style == PathStyle::windows ? windowsPath(environment, fileName)
                                       : posixPath(environment, fileName);
}

}  // namespace orvella
