/*
 * Pins down which folder studioDataFile picks for a named file and which separators it writes,
 * then checks the reader of the real process environment. The first test hands a row's variables
 * and a working folder over through FixedEnvironment, so the machine's own settings cannot change
 * the outcome. The second compares ProcessEnvironment with what Qt reports for the running
 * process.
 */
#include "application/library/studio_data_file.h"

#include <QDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "testing/fixed_environment.h"

namespace orvella {
namespace {

TEST(StudioDataFileTest, FollowsTheDataFolderRuleOfEachPlatform) {
    struct Case {
        // Passed as an argument, so the rules of both platforms can be checked on one machine.
        PathStyle style;
        std::map<QString, QString> variables;
        const char* expected;
    };
    const QString appData = QStringLiteral("APPDATA");
    const QString home = QStringLiteral("HOME");
    const QString xdg = QStringLiteral("XDG_DATA_HOME");
    // On Windows APPDATA beats HOME, HOME beats the working folder, and XDG_DATA_HOME has no say.
    // In the posix rows a relative XDG_DATA_HOME is passed over: relative/xdg with HOME /home/ana
    // gives /home/ana/.local/share. The trailing slash of /data/xdg/ does not double the
    // separator.
    const Case cases[] = {
        // Windows: joined as text with backslashes.
        {PathStyle::windows,
         {{appData, "C:\\Users\\Ana\\AppData\\Roaming"}, {home, "C:\\Users\\Ana"}},
         "C:\\Users\\Ana\\AppData\\Roaming\\Orvella\\session.json"},
        {PathStyle::windows, {{home, "C:\\Users\\Ana"}}, "C:\\Users\\Ana\\Orvella\\session.json"},
        {PathStyle::windows, {{xdg, "/ignored"}}, "C:\\Work\\Orvella\\session.json"},
        {PathStyle::windows,
         {{appData, ""}, {home, "D:\\Home"}},
         "D:\\Home\\Orvella\\session.json"},
        // Elsewhere: APPDATA, the XDG data folder, ~/.local/share, the working folder.
        {PathStyle::posix,
         {{appData, "/data/app"}, {xdg, "/data/xdg"}, {home, "/home/ana"}},
         "/data/app/Orvella/session.json"},
        {PathStyle::posix,
         {{xdg, "/data/xdg/"}, {home, "/home/ana"}},
         "/data/xdg/Orvella/session.json"},
        {PathStyle::posix,
         {{xdg, "relative/xdg"}, {home, "/home/ana"}},
         "/home/ana/.local/share/Orvella/session.json"},
        {PathStyle::posix,
         {{appData, ""}, {xdg, ""}, {home, "/home/ana"}},
         "/home/ana/.local/share/Orvella/session.json"},
        {PathStyle::posix, {{home, ""}}, "/work/dir/Orvella/session.json"},
        {PathStyle::posix, {}, "/work/dir/Orvella/session.json"},
        {PathStyle::posix,
         {{appData, "/data/My \"App\" Data"}},
         "/data/My \"App\" Data/Orvella/session.json"},
    };
    for (const auto& c : cases) {
        // The last resort when no variable helps. C:/Work has a forward slash on purpose: the
        // expected path is C:\Work\Orvella\session.json.
        const QString cwd =
            c.style == PathStyle::windows ? QStringLiteral("C:/Work") : QStringLiteral("/work/dir");
        const FixedEnvironment environment(c.variables, cwd);
        const QString path = studioDataFile(environment, QStringLiteral("session.json"), c.style);
        // The native separator of the machine running the test.
        const QString expected = c.style == PathStyle::windows
                                     ? QString::fromUtf8(c.expected)
                                     : QDir::toNativeSeparators(QString::fromUtf8(c.expected));
        EXPECT_EQ(path, expected);
    }
}

TEST(StudioDataFileTest, ProcessEnvironmentReportsUnsetVariablesAsAbsent) {
    const ProcessEnvironment environment;
    EXPECT_FALSE(environment.variable(QStringLiteral("ORVELLA_SURELY_NOT_SET_4711")));
    // Without a PATH to read, the comparison below would prove nothing.
    ASSERT_TRUE(qEnvironmentVariableIsSet("PATH"));
    EXPECT_EQ(environment.variable(QStringLiteral("PATH")), qEnvironmentVariable("PATH"));
    EXPECT_EQ(environment.workingDirectory(), QDir::currentPath());
}

}  // namespace
}  // namespace orvella
