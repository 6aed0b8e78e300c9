/*
 * Checks where the cache folder is placed for given environment variables, and the path comparison
 * that tells whether one folder lies inside another. Variables and path style are passed in, so
 * the Windows and POSIX rules can both be tested on one machine. A candidate that is missing or
 * unsuitable gives way to the next one, and the temporary folder comes last.
 */
#include "application/storage/studio_cache_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "testing/fixed_environment.h"

namespace orvella {
namespace {

TEST(StudioCacheFolderTest, FollowsTheCacheFolderRuleOfEachPlatform) {
    const QString local = QStringLiteral("LOCALAPPDATA");
    const QString appData = QStringLiteral("APPDATA");
    const QString xdg = QStringLiteral("XDG_CACHE_HOME");
    const QString home = QStringLiteral("HOME");
    // Qt returns this path with forward slashes, which is why the Windows cases below turn them
    // into backslashes.
    const QString temp = QDir::tempPath();
    struct Case {
        PathStyle style;
        std::map<QString, QString> variables;
        QString expected;
    };
    // Trailing separators do not double up in the result. An empty variable counts as missing, and
    // a relative XDG folder is passed over in favour of HOME. On Windows "C:\\Same" and "c:\\same"
    // are one folder, because case does not matter there.
    const Case cases[] = {
        {PathStyle::windows,
         {{local, "C:\\Users\\Ana\\AppData\\Local"}, {appData, "C:\\Users\\Ana\\AppData\\Roaming"}},
         "C:\\Users\\Ana\\AppData\\Local\\Orvella\\Cache"},
        {PathStyle::windows, {{local, "D:\\Local\\"}}, "D:\\Local\\Orvella\\Cache"},
        // Without LOCALAPPDATA, or with it equal to APPDATA (the cache would lie
        // in the data folder): the temporary folder.
        {PathStyle::windows,
         {{home, "C:\\Users\\Ana"}},
         QString(temp).replace('/', '\\') + "\\orvella-cache"},
        {PathStyle::windows,
         {{local, "C:\\Same"}, {appData, "c:\\same"}},
         QString(temp).replace('/', '\\') + "\\orvella-cache"},
        // Elsewhere: LOCALAPPDATA, the XDG cache folder, ~/.cache.
        {PathStyle::posix,
         {{local, "/data/local"}, {xdg, "/xdg"}, {home, "/home/ana"}},
         "/data/local/Orvella/Cache"},
        {PathStyle::posix, {{xdg, "/xdg/"}, {home, "/home/ana"}}, "/xdg/orvella"},
        {PathStyle::posix, {{xdg, "relative"}, {home, "/home/ana"}}, "/home/ana/.cache/orvella"},
        {PathStyle::posix,
         {{local, ""}, {xdg, ""}, {home, "/home/ana"}},
         "/home/ana/.cache/orvella"},
        {PathStyle::posix, {}, QDir(temp).filePath("orvella-cache")},
        // A cache folder that would hold the data folder, or lie inside it.
        {PathStyle::posix,
         {{local, "/data"}, {appData, "/data/Orvella/Cache"}},
         QDir(temp).filePath("orvella-cache")},
        {PathStyle::posix,
         {{xdg, "/shared"}, {appData, "/shared/orvella"}},
         QDir(temp).filePath("orvella-cache")},
    };
    for (const Case& c : cases) {
        const FixedEnvironment environment(c.variables, QStringLiteral("/work"));
        // The POSIX expectations are written with forward slashes and converted to the separators
        // of the machine running the test; the Windows ones are already spelled out in full.
        const QString expected =
            c.style == PathStyle::windows ? c.expected : QDir::toNativeSeparators(c.expected);
        EXPECT_EQ(studioCacheFolder(environment, c.style), expected);
    }
}

TEST(StudioCacheFolderTest, PathWithinComparesWholeFolderNames) {
    struct Case {
        const char* inner;
        const char* outer;
        PathStyle style;
        bool within;
    };
    // A folder counts as within itself, and a trailing separator makes no difference. ".." is
    // resolved first, so /a/b/../c is /a/c and lies outside /a/b. Only the Windows style ignores
    // case and accepts both kinds of separator. A shared beginning is not enough: Anabel is not
    // inside Ana.
    const Case cases[] = {
        {"/a/b/c", "/a/b", PathStyle::posix, true},
        {"/a/b", "/a/b/", PathStyle::posix, true},
        {"/a/bc", "/a/b", PathStyle::posix, false},
        {"/a/b/../c", "/a/b", PathStyle::posix, false},
        {"/A/b", "/a", PathStyle::posix, false},
        {"C:\\Users\\ANA\\x", "c:\\users\\ana", PathStyle::windows, true},
        {"C:/Users/Ana/x", "C:\\Users\\Ana\\", PathStyle::windows, true},
        {"C:\\Users\\Anabel", "C:\\Users\\Ana", PathStyle::windows, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pathWithin(c.inner, c.outer, c.style), c.within) << c.inner << " in " << c.outer;
    }
}

}  // namespace
}  // namespace orvella
