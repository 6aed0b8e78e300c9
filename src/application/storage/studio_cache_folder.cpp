/*
 * Picks the cache folder from environment variables and compares folders as text.
 * studioCacheFolder() takes the first usable candidate of preferredFolder(), checks it against
 * studioDataFolder() with pathWithin() and otherwise uses the temporary folder. The path style is
 * handed down through each step, so both sides of a comparison follow the same rules.
 */
#include "application/storage/studio_cache_folder.h"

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

QString joined(const QString& base, const QString& rest, PathStyle style) {
    // Built by hand, since QDir takes a backslash for a separator only when running on Windows.
    // "C:/Users/a/" becomes "C:\Users\a" before the rest is added.
    if (style == PathStyle::windows) {
        QString path = base;
        path.replace(u'/', u'\\');
        while (path.endsWith(u'\\') || path.endsWith(u'/')) {
            path.chop(1);
        }
        return path + u'\\' + rest;
    }
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(base).filePath(rest)));
}

QString preferredFolder(const Environment& environment, PathStyle style) {
    if (auto local = nonEmpty(environment, "LOCALAPPDATA")) {
        return joined(*local,
                      style == PathStyle::windows ? QStringLiteral("Orvella\\Cache")
                                                  : QStringLiteral("Orvella/Cache"),
                      style);
    }
    if (style == PathStyle::windows) {
        return {};
    }
    if (auto xdg = nonEmpty(environment, "XDG_CACHE_HOME"); xdg && QDir::isAbsolutePath(*xdg)) {
        return joined(*xdg, QStringLiteral("orvella"), style);
    }
    if (auto home = nonEmpty(environment, "HOME")) {
        return joined(*home, QStringLiteral(".cache/orvella"), style);
    }
    return {};
}

// The closing separator makes a prefix match end at a whole folder name: "/a/cache2/" does not
// start with "/a/cache/", while equal folders still match.
QString comparable(QString path, PathStyle style) {
    if (style == PathStyle::windows) {
        path.replace(u'/', u'\\');
        while (path.endsWith(u'\\')) {
            path.chop(1);
        }
        return path.toCaseFolded() + u'\\';
    }
    path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    return path.endsWith(u'/') ? path : path + u'/';
}

}  // namespace

bool pathWithin(const QString& inner, const QString& outer, PathStyle style) {
    return comparable(inner, style).startsWith(comparable(outer, style));
}

QString studioDataFolder(const Environment& environment, PathStyle style) {
    const QString file = studioDataFile(environment, QStringLiteral("x"), style);
    // Cuts the one-letter name and the separator before it: "/d/x" gives "/d".
    return file.left(file.size() - 2);
}

QString studioCacheFolder(const Environment& environment, PathStyle style) {
    const QString data = studioDataFolder(environment, style);
    const QString preferred = preferredFolder(environment, style);
    // With an overlap either way, StudioCache::trimFolder() would refuse to run and the cache
    // would grow unchecked.
    if (!preferred.isEmpty() && !pathWithin(preferred, data, style) &&
        !pathWithin(data, preferred, style)) {
        return preferred;
    }
    return joined(QDir::tempPath(), QStringLiteral("orvella-cache"), style);
}

}  // namespace orvella
